// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A survey source told document or CSV by what it holds, from a file, a stream or text.

#include "files/atomic_file.h"
#include "survey/document.h"
#include "survey/source.h"
#include "test_support.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

using survey::SourceKind;

// Ends in more than one alphabet, so that a reader too strict about UTF-8 shows.
const std::string document =
    R"({"format": "rivulox-survey", "version": 1, "details": {"name": "Zone é € 😀"}})";

// name gives the test its name through RowName. file_name only sets the extension, and the rows
// show it never decides the kind. refused is empty for a document expected to be read.
struct SourceRow {
    const char* name;
    std::string bytes;
    const char* file_name;
    SourceKind kind;
    const char* refused = ""; // the document's message, for a document read_document refuses
};

// Each test gets a folder named after the process id, and it is removed with all its files
// afterwards.
class Sources : public testing::TestWithParam<SourceRow> {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("rivulox-source-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

// Checks that the source reports the expected kind and gives back exactly the bytes it was given.
// A document is also parsed, and a refusal must quote the row's message.
void expect_read(const SourceRow& row, survey::SourceFile& source) {
    ASSERT_EQ(source.kind(), row.kind);
    if (row.kind == SourceKind::csv) {
        // What was read to tell the kind is given again, ahead of the rest.
        std::string read;
        // The pieces are joined, so bytes consumed while telling the kind, such as a byte order
        // mark, must appear exactly once and in order.
        source.read([&read](std::string_view piece) { read.append(piece); });
        EXPECT_EQ(read, row.bytes);
        return;
    }
    const std::string text = source.whole();
    EXPECT_EQ(text, row.bytes);
    try {
        const survey::Survey survey = survey::read_document(text);
        EXPECT_STREQ(row.refused, "") << "read, not refused";
        EXPECT_EQ(survey.details.name, "Zone é € 😀");
    } catch (const survey::DocumentError& error) {
        EXPECT_NE(std::string(error.what()).find(row.refused), std::string::npos) << error.what();
        // find("") always succeeds, so this check is what fails when a document meant to be read
        // is refused.
        EXPECT_STRNE(row.refused, "");
    }
}

TEST_P(Sources, AreToldByWhatTheyHoldFromAFileAStreamOrText) {
    const SourceRow& row = GetParam();
    EXPECT_EQ(survey::source_kind(row.bytes), row.kind) << "from text";

    const std::filesystem::path path = folder_ / row.file_name;
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before SourceFile opens it.
    std::ofstream(path, std::ios::binary) << row.bytes;
    {
        SCOPED_TRACE("from a file");
        survey::SourceFile file(path);
        EXPECT_TRUE(file.regular());
        expect_read(row, file);
    }

    SCOPED_TRACE("from a stream, as standard input is read");
    // A temporary stream opened under the name "-" stands in for piped input, so it must report
    // that it is not a regular file.
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    std::fwrite(row.bytes.data(), 1, row.bytes.size(), stream);
    std::rewind(stream);
    {
        survey::SourceFile piped(stream, "-");
        EXPECT_FALSE(piped.regular());
        expect_read(row, piped);
    }
    // The stream is closed only after piped's scope has ended.
    std::fclose(stream);
}

// The brace counts only if it lies within the first source_head bytes: source_head - 1 blanks then
// "{" is a document, while source_head blanks push it past that window and give csv. A whole byte
// order mark is skipped, but half of one is not.
INSTANTIATE_TEST_SUITE_P(
    Survey, Sources,
    testing::Values(
        SourceRow{"document", document, "zone.rivulox-survey", SourceKind::document},
        SourceRow{"byte_order_mark_then_brace", "\xef\xbb\xbf" + document, "zone.rivulox-survey",
                  SourceKind::document},
        SourceRow{"blanks_and_line_ends_then_brace", " \r\n\t\n" + document, "zone.rivulox-survey",
                  SourceKind::document},
        SourceRow{"blanks_up_to_the_last_byte_looked_at_then_brace",
                  std::string(survey::source_head - 1, ' ') + document, "zone.rivulox-survey",
                  SourceKind::document},
        SourceRow{"blank_as_far_as_is_looked_at", std::string(survey::source_head, ' ') + document,
                  "zone.rivulox-survey", SourceKind::csv},
        SourceRow{"document_named_csv", document, "zone.csv", SourceKind::document},
        SourceRow{"not_utf8",
                  "{\"format\": \"rivulox-survey\", \"version\": 1, \"details\": {\"name\": "
                  "\"Zone \xe9\"}}",
                  "zone.rivulox-survey", SourceKind::document, "It is not UTF-8 text"},
        SourceRow{"csv", "emitter,seconds\nA1,30\n", "zone.csv", SourceKind::csv},
        SourceRow{"csv_named_json", "emitter,seconds\nA1,30\n", "zone.json", SourceKind::csv},
        SourceRow{"csv_named_as_a_document", "emitter,seconds\nA1,30\n", "zone.rivulox-survey",
                  SourceKind::csv},
        SourceRow{"csv_with_a_byte_order_mark",
                  "\xef\xbb\xbf"
                  "emitter,seconds\n",
                  "zone.csv", SourceKind::csv},
        SourceRow{"half_a_byte_order_mark_then_brace", "\xef\xbb{}", "zone.csv", SourceKind::csv},
        SourceRow{"empty", "", "zone.csv", SourceKind::csv},
        SourceRow{"only_blanks", " \n\n", "zone.csv", SourceKind::csv}),
    RowName());

// A leading "{" makes the file a document, and resizing it to one byte past largest_document fills
// the rest with zero bytes. The refusal must come as a FileError, either from whole() or earlier.
TEST(SourceFiles, ADocumentLargerThanAnySurveyAndAFolderAreRefused) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("rivulox-large-" + std::to_string(::getpid()) + ".csv");
    std::ofstream(path, std::ios::binary) << "{";
    std::filesystem::resize_file(path, survey::largest_document + 1); // the rest reads as zeros
    try {
        survey::SourceFile source(path);
        ASSERT_EQ(source.kind(), SourceKind::document);
        (void)source.whole();
        ADD_FAILURE() << "a document larger than 64 MiB was read";
    } catch (const files::FileError& error) {
        EXPECT_NE(std::string(error.what()).find("it is larger than 64 MiB"), std::string::npos)
            << error.what();
    }
    std::filesystem::remove(path);

    try {
        // The temporary directory itself is opened as a source, so construction must throw a
        // FileError that says it is a folder.
        survey::SourceFile source(std::filesystem::temp_directory_path());
        ADD_FAILURE() << "a folder was opened";
    } catch (const files::FileError& error) {
        EXPECT_NE(std::string(error.what()).find("it is a folder"), std::string::npos)
            << error.what();
    }
}

} // namespace
