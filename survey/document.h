// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The survey document: one JSON object, {"format": "rivulox-survey", "version": 1, ...},
// in a file ending ".rivulox-survey". Members this version does not know are kept and
// written back; a document from a newer version is refused at the door. Members added
// since (a reading's lateral, position and pressure, the layout with the emitters' type,
// the pressure readings) are optional and left out when
// unset, and the version stays 1: an earlier release opens such a document and keeps
// them as members it does not know, and a document without them reads as before.

#include "survey/survey.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace survey {

inline constexpr std::string_view document_format = "rivulox-survey";
inline constexpr int document_version = 1;
inline constexpr std::string_view document_extension = ".rivulox-survey";

// Far beyond any survey; a larger file, or one nested deeper, is refused before it is
// read whole or parsed, so that no file can exhaust the memory or the stack.
inline constexpr std::size_t largest_document = std::size_t{64} << 20;
inline constexpr std::size_t deepest_document_nesting = 64;

// What is wrong with a document, in words a person can act on.
class DocumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws DocumentError, also for text that is not UTF-8. write_document throws it only for kept
// members nested deeper than a document may be (which no document read here can hold) and
// for a survey whose document would be larger than largest_document, which read_document
// would refuse: one limit both ways.
[[nodiscard]] Survey read_document(std::string_view text);
[[nodiscard]] std::string write_document(const Survey& survey);

// The same through files; throw DocumentError or files::FileError (files/atomic_file.h), and leave
// the file as it was when saving fails.
[[nodiscard]] Survey load_document(const std::filesystem::path& path);
void save_document(const std::filesystem::path& path, const Survey& survey);

// The same for a survey too large to be held whole: its readings are not written but given
// by readings, which calls visit with each in turn (a CSV file read again), and the document
// is written to the file as they come. The survey gives the rest.
using ReadingVisitor = std::function<void(const Reading&)>;
void save_document(const std::filesystem::path& path, const Survey& survey,
                   const std::function<void(const ReadingVisitor&)>& readings);

} // namespace survey
