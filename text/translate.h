// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The sentences of the libraries and the companion in the reader's language, through
// GNU gettext's "rivulox" catalogue, so that the windows, the PDF and the companion say
// each of them in the same words. Without gettext (the Windows build) every text stays
// in English as written. Does not decide numbers or their separator: those follow the
// separator the caller passes, whatever the language.
//
// A sentence is written whole, its figures as %1, %2 (as Qt's tr() does), and filled
// after it is translated:
//     text::fill(text::trn("%1 emitter gave no water", "%1 emitters gave no water", n),
//                {std::to_string(n)})
// update_translations (a build target) collects the texts given to tr, trn and trc, and
// the ones marked with RIVULOX_TR_NOOP, into translations/rivulox.pot.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

// Marks a text for the catalogue where it is written (a table of names); whoever shows
// it translates it then with text::tr.
#define RIVULOX_TR_NOOP(text) text
// The same for a text translated with a context: whoever shows it calls text::trc with
// that context.
#define RIVULOX_TRC_NOOP(context, text) text

namespace text {

// The catalogue's domain: translations/<language>.po compiles to
// <folder>/<language>/LC_MESSAGES/rivulox.mo.
inline constexpr const char* domain = "rivulox";

// Called once by each program before it writes a text: the messages' language from the
// environment as gettext reads it (LC_ALL, LC_MESSAGES, LANG, and LANGUAGE's list before
// them unless the locale is C), the catalogues read from `folder` (from the system's own
// folder when it is empty), as UTF-8 whatever the terminal's character set. Sets the
// LC_MESSAGES category only: numbers are still read and written with the separator the
// programs pass.
void set_up_catalogue(const std::string& folder);

// True when the messages stay in English whatever the catalogues hold: under the C or
// POSIX locale (LC_ALL=C, or a locale that is not installed), and where there is no
// gettext. The windows then load no catalogue of theirs either.
[[nodiscard]] bool messages_untranslated();

// Where the catalogues are: $RIVULOX_LOCALEDIR when it is set (the build tree's
// catalogues for the tests, "build/release/locale"), otherwise share/locale beside the
// installed program's bin folder; "" where neither is known.
[[nodiscard]] std::string catalogue_folder();

// While one lives, tr, trn and trc give their English as written on this thread, as
// under the C locale: for the sentences that go into a JSON or CSV file, which never
// change with the language, where the same functions give people their own.
class InEnglish {
public:
    InEnglish() noexcept;
    ~InEnglish();
    InEnglish(const InEnglish&) = delete;
    InEnglish& operator=(const InEnglish&) = delete;
};

// The text in the reader's language, or as given when the catalogue has none.
[[nodiscard]] const char* tr(const char* msgid) noexcept;
// The form for n in the reader's language (Spanish and English: one, and the rest),
// in English singular for 1 and plural otherwise.
[[nodiscard]] const char* trn(const char* singular, const char* plural, std::size_t n) noexcept;
// A text whose translation depends on where it stands: trc("rating", "good").
[[nodiscard]] const char* trc(const char* context, const char* msgid);

// The pattern with %1 .. %9 replaced by the values in order: fill("%1 of %2", {"6", "12"})
// is "6 of 12". A %-sign before anything else, or before a number with no value, stays.
[[nodiscard]] std::string fill(std::string_view pattern,
                               std::initializer_list<std::string_view> values);

} // namespace text
