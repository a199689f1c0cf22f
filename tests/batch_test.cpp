// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/batch.h"
#include "test_support.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace {

struct LineCase {
    const char* name;
    std::string line;
    std::string expected;
};

class BatchAnswer : public testing::TestWithParam<LineCase> {};

// Each answer line has six tab-separated fields: the failure name or "ok", four figures, then a
// message that stays empty on success. Rows that fail before any figure is worked out leave all
// four figures empty.
TEST_P(BatchAnswer, IsOneLineOfSixFields) {
    const LineCase& c = GetParam();
    std::string out;
    // append_answer adds to out, so starting from an empty string makes out exactly this one
    // answer, written with "." as the separator.
    batch::append_answer(c.line, ".", out);
    EXPECT_EQ(out, c.expected) << "line \"" << c.line << "\" (" << c.name << ")";
}

// Shared by the row cases and the run() tests. The batch answer puts a tab between fields, so this
// message must never contain one.
const std::string conversion_message =
    "The fill time must be a number of seconds, for example 20 or 12.5.";

// With one cup, each figure is four times the quarter-cup text: 20 s gives "2.81" for a quarter
// cup, and 2.81 * 4 = 11.24. In "partial_keeps_three_texts", 2e-37 s still gives three figures
// that can be written. The fourth is left empty and the row reports floating-point. Trailing bytes
// on the container make it unknown ("none"), and only the first tab splits the line.
INSTANTIATE_TEST_SUITE_P(
    Lines, BatchAnswer,
    testing::Values(
        LineCase{"figures", "20\t1 cup", "ok\t11.24\t0.188\t42.56\t11.84\t\n"},
        LineCase{"carriage_return_dropped", "20\t1 cup\r", "ok\t11.24\t0.188\t42.56\t11.84\t\n"},
        LineCase{"container_taken_as_it_is", "20\t1 cup ", "none\t\t\t\t\t\n"},
        LineCase{"container_after_first_tab_only", "20\t\t1 cup", "none\t\t\t\t\t\n"},
        LineCase{"bad_time", "abc\t1 cup", "conversion\t\t\t\t\t" + conversion_message + "\n"},
        LineCase{"no_tab", "20 1 cup",
                 "conversion\t\t\t\t\tThe line has no tab between the fill time and the "
                 "container.\n"},
        LineCase{"empty_line", "",
                 "conversion\t\t\t\t\tThe line has no tab between the fill time and the "
                 "container.\n"},
        LineCase{"zero_time", "0\t1/4 cup",
                 "floating-point\t\t\t\t\tThe fill time is zero or too close to zero to work "
                 "out a flow. Type the number of seconds the container took to fill, for "
                 "example 20.\n"},
        LineCase{"partial_keeps_three_texts", "2e-37\t1 cup",
                 "floating-point\t1125000000000000000000000000000000000000.00\t"
                 "18750000000000000000000000000000000000.000\t"
                 "4258125000000000000000000000000000000000.00\t\tThe fill time is zero or too "
                 "close to zero to work out a flow. Type the number of seconds the container "
                 "took to fill, for example 20.\n"}),
    RowName{});

// A separator that number texts do not read back with: the quarter-cup texts, written
// without one, read back as a hundred times the figure ("2.81" as "281"), and the
// answer follows them.
TEST(BatchAnswer, SeparatorThatDigitsSwallowFollowsTheTexts) {
    std::string out;
    // Worked through: the quarter-cup text "281" is read back as 281, times 4 is 1124, and written
    // with two places and no separator that gives "112400". Likewise "0047" becomes 47, times 4 is
    // 188, written as "188000".
    batch::append_answer("20\t1 cup", "", out);
    EXPECT_EQ(out, "ok\t112400\t188000\t425600\t118400\t\n");
}

// Feeds text through run() by way of temporary files and gives what it wrote.
std::string run_on(const std::string& input, std::size_t read_bytes = std::size_t{1} << 20) {
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    EXPECT_TRUE(in != nullptr && out != nullptr);
    std::fwrite(input.data(), 1, input.size(), in);
    // The input file must be rewound so run() reads it from the start, and the output file
    // likewise before it is read back.
    std::rewind(in);
    // run() is expected to return true for every input these tests give it, hostile lines
    // included.
    EXPECT_TRUE(batch::run(in, out, ".", read_bytes));
    std::string written;
    std::rewind(out);
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, out)) > 0) {
        written.append(buffer, n);
    }
    std::fclose(in);
    std::fclose(out);
    return written;
}

// Every answer ends in a newline, so this counts answers.
std::size_t count_lines(const std::string& text) {
    std::size_t lines = 0;
    for (const char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    return lines;
}

// A failing line does not stop the lines after it, and the answers keep the input order.
TEST(BatchRun, AnswersEveryLineInOrder) {
    EXPECT_EQ(run_on("20\t1 cup\nabc\t1 cup\n10\t1/4 cup\n"),
              "ok\t11.24\t0.188\t42.56\t11.84\t\n"
              "conversion\t\t\t\t\t" +
                  conversion_message +
                  "\n"
                  "ok\t5.63\t0.094\t21.31\t5.92\t\n");
}

TEST(BatchRun, EdgesOfTheInput) {
    EXPECT_EQ(run_on(""), "");
    EXPECT_EQ(run_on("20\t1 cup"), "ok\t11.24\t0.188\t42.56\t11.84\t\n"); // no final newline
    EXPECT_EQ(run_on("20\t1 cup\r\n"), "ok\t11.24\t0.188\t42.56\t11.84\t\n");
    // Each empty line still gets its own answer: the no-tab conversion message.
    EXPECT_EQ(count_lines(run_on("\n\n\n")), 3u);
    // "2\0" and "0" are split so the NUL is not read as part of an octal escape. The length 9
    // keeps the NUL inside and drops the final newline, leaving one line.
    EXPECT_EQ(count_lines(run_on(std::string("2\0"
                                             "0\t1 cup\n",
                                             9))),
              1u);
}

// Bytes 0xff 0xfe are not a number, so that line is a conversion failure. A run of 1<<20 digits is
// read but overflows. A stray byte after "1 cup" makes the container unknown.
TEST(BatchRun, HostileLines) {
    const std::string answer =
        run_on("\xff\xfe\t1 cup\n" + std::string(1 << 20, '1') + "\t1 cup\n20\t1 cup\xff\n");
    EXPECT_EQ(answer,
              "conversion\t\t\t\t\t" + conversion_message +
                  "\noverflow\t\t\t\t\tThe fill time is too far out of range to give figures "
                  "that can be shown. Type the number of seconds the container took to "
                  "fill, for example 20.\nnone\t\t\t\t\t\n");
}

TEST(BatchRun, LinesAcrossReads) {
    // The 1000 leading zeros still read as 20. With small read sizes, lines and even "\r\n" are
    // split across reads, and the unterminated last line is answered.
    const std::string input = "10\t1 cup\r\n" + std::string(1000, '0') + "20\t1 cup\n20\t1 cup";
    const std::string expected = "ok\t22.52\t0.376\t85.24\t23.68\t\n" +
                                 std::string("ok\t11.24\t0.188\t42.56\t11.84\t\n") +
                                 "ok\t11.24\t0.188\t42.56\t11.84\t\n";
    for (const std::size_t read_bytes : {1u, 2u, 7u, 64u, 1u << 20}) {
        EXPECT_EQ(run_on(input, read_bytes), expected) << "reading " << read_bytes << " at a time";
    }
}

TEST(BatchRun, LargeInputIsAnsweredInOrder) {
    // Large enough that the block is split between two threads.
    std::string input;
    std::string expected;
    for (int i = 0; i < 20000; ++i) {
        // Alternating rows make any reordering between the two halves show up.
        input += i % 2 == 0 ? "20\t1 cup\n" : "10\t1/4 cup\n";
        expected +=
            i % 2 == 0 ? "ok\t11.24\t0.188\t42.56\t11.84\t\n" : "ok\t5.63\t0.094\t21.31\t5.92\t\n";
    }
    EXPECT_EQ(run_on(input), expected);
}

TEST(BatchRun, OverlongLineIsAnsweredWithoutBeingKept) {
    // One byte over max_line_bytes. That line gets a "longer than" conversion answer in its place,
    // and the line after it (a quarter cup in 20 s) still reads 2.81.
    const std::string line(batch::max_line_bytes + 1, '1');
    const std::string answer = run_on("20\t1 cup\n" + line + "\n20\t1/4 cup\n");
    EXPECT_EQ(count_lines(answer), 3u);
    // Finding it after a newline checks that it is the second answer, not the first.
    EXPECT_NE(answer.find("\nconversion\t\t\t\t\tThe line is longer than"), std::string::npos);
    EXPECT_NE(answer.find("\nok\t2.81\t"), std::string::npos);
}

} // namespace
