// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/translate.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#if RIVULOX_HAVE_LIBINTL
#include <clocale>
#include <libintl.h>
#endif

namespace text {

// Binds the message catalogue for the process; call it before any tr, trn or trc lookup so they
// search the intended folder.
void set_up_catalogue(const std::string& folder) {
#if RIVULOX_HAVE_LIBINTL
    std::setlocale(LC_MESSAGES, "");
    // An empty folder, as catalogue_folder returns when nothing is found, keeps gettext's default
    // search path for the domain.
    if (!folder.empty()) {
        bindtextdomain(domain, folder.c_str());
    }
    // Translations come back as UTF-8 whatever the locale's own character set is.
    bind_textdomain_codeset(domain, "UTF-8");
#else
    (void)folder;
#endif
}

bool messages_untranslated() {
#if RIVULOX_HAVE_LIBINTL
    const char* messages = std::setlocale(LC_MESSAGES, nullptr);
    // A missing, "C" or "POSIX" message locale shows the English msgids as written.
    return messages == nullptr || std::string_view(messages) == "C" ||
           std::string_view(messages) == "POSIX";
#else
    return true;
#endif
}

std::string catalogue_folder() {
    // A non-empty RIVULOX_LOCALEDIR takes precedence over the path found next to the binary.
    if (const char* folder = std::getenv("RIVULOX_LOCALEDIR"); folder != nullptr && *folder) {
        return folder;
    }
#if defined(__linux__)
    // bin/rivulox-calc -> bin/../share/locale, wherever the package was installed.
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (!failed) {
        // The relative path is joined to the executable's folder and normalised, so ".." steps are
        // resolved.
        return (program.parent_path() / RIVULOX_LOCALEDIR_FROM_BINDIR).lexically_normal().string();
    }
#endif
    return {};
}

namespace {

// A counter rather than a flag, so nested InEnglish objects keep English until the outermost one
// is destroyed.
thread_local int in_english = 0; // the InEnglish alive on this thread

} // namespace

InEnglish::InEnglish() noexcept {
    ++in_english;
}

InEnglish::~InEnglish() {
    --in_english;
}

#if RIVULOX_HAVE_LIBINTL

const char* tr(const char* msgid) noexcept {
    return in_english > 0 ? msgid : dgettext(domain, msgid);
}

const char* trn(const char* singular, const char* plural, std::size_t n) noexcept {
    if (in_english > 0) {
        return n == 1 ? singular : plural;
    }
    return dngettext(domain, singular, plural, static_cast<unsigned long>(n));
}

const char* trc(const char* context, const char* msgid) {
    if (in_english > 0) {
        return msgid;
    }
    // The catalogue keys a text with a context as "context\004text" (msgctxt in the .po).
    const std::string key = std::string(context) + '\004' + msgid;
    const char* translated = dgettext(domain, key.c_str());
    // When there is no translation, dgettext hands back the key pointer it was given; that key is
    // freed on return, so msgid is returned instead.
    return translated == key.c_str() ? msgid : translated;
}

#else

const char* tr(const char* msgid) noexcept {
    return msgid;
}

const char* trn(const char* singular, const char* plural, std::size_t n) noexcept {
    return n == 1 ? singular : plural;
}

const char* trc(const char* /*context*/, const char* msgid) {
    return msgid;
}

#endif

// Replaces %1 to %9 with the matching value: fill("%2 of %1", {"a", "b"}) gives "b of a"; "%3"
// with only two values, and any other "%", stays as written.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
            pattern[i + 1] <= '9') {
            const auto number = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (number < values.size()) {
                text += *(values.begin() + number); // "%2" -> the second value
                ++i;
                continue;
            }
        }
        text += pattern[i];
    }
    return text;
}

} // namespace text
