/*
 * Reads decimal number texts into doubles or singles, writes values as texts with a fixed number
 * of places, and checks the results of division, multiplication and narrowing to single. Reading
 * runs scan, which trims blanks, checks the grammar, notes the order of magnitude and rewrites the
 * text into the form from_chars takes. read_number then converts the text and uses that order to
 * tell an overflow from a value too small, which becomes a signed zero. Writing runs
 * format_number, which writes the value in scientific form with a fixed count of significant
 * digits, rounds those decimal digits half away from zero at the last place, and lays them out
 * with the separator. Failures are thrown as FlowError.
 */
#include "number_text.h"

#include "failure.h"

#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace flow {
namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// A number text checked against the accepted grammar, rewritten for from_chars:
// no '+', '.' as separator.
struct Scanned {
    std::string_view digits; // what from_chars reads when no rewrite was needed
    std::string rewritten;   // used instead when the text had '+' or another separator
    bool negative = false;
    // Position of the first significant digit as a power of ten (1.5 -> 0, 0.02 -> -2,
    // 1e400 -> 400); only consulted when from_chars reports a value out of range.
    std::int64_t order = 0;
};

// Returns false when the text is not a number in the accepted grammar.
bool scan(std::string_view text, std::string_view separator, Scanned& out) {
    // Blanks are only spaces and tabs, trimmed from both ends; a text of blanks alone is empty
    // here and fails.
    while (!text.empty() && is_blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_blank(text.back())) {
        text.remove_suffix(1);
    }
    if (text.empty()) {
        return false;
    }

    std::size_t i = 0;
    // A '+' is accepted but later left out of what from_chars reads, since from_chars takes no
    // '+'; body is where the text after any sign starts.
    const bool plus = text[0] == '+';
    if (plus || text[0] == '-') {
        out.negative = text[0] == '-';
        ++i;
    }
    const std::size_t body = i;

    std::int64_t integer_digits = 0;   // after leading zeros
    std::int64_t leading_fraction = 0; // zeros before the first significant fraction digit
    bool significant = false;
    std::size_t mantissa_digits = 0;
    // integer_digits counts from the first nonzero digit and mantissa_digits counts every digit,
    // so "007" gives 1 and 3, and "0" still passes the at-least-one-digit check.
    while (i < text.size() && is_digit(text[i])) {
        significant = significant || text[i] != '0';
        integer_digits += significant ? 1 : 0;
        ++mantissa_digits;
        ++i;
    }
    std::size_t separator_at = std::string_view::npos;
    // The separator is looked for only right after the integer digits, so ".5" and "5." both pass;
    // an empty separator allows no fraction part.
    if (!separator.empty() && text.substr(i).starts_with(separator)) {
        separator_at = i;
        i += separator.size();
        while (i < text.size() && is_digit(text[i])) {
            // Zeros before any significant digit make order negative: "0.02" counts one here.
            if (!significant && text[i] == '0') {
                ++leading_fraction;
            }
            significant = significant || text[i] != '0';
            ++mantissa_digits;
            ++i;
        }
    }
    if (mantissa_digits == 0) {
        return false;
    }

    std::int64_t exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool exponent_negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            exponent_negative = text[i] == '-';
            ++i;
        }
        const std::size_t exponent_start = i;
        // The exponent saturates at 10^12 so that a long run of digits cannot overflow int64; that
        // is still far past either end of the double range, so order keeps its sign.
        constexpr std::int64_t saturated = 1'000'000'000'000;
        while (i < text.size() && is_digit(text[i])) {
            exponent = std::min(exponent * 10 + (text[i] - '0'), saturated);
            ++i;
        }
        // An exponent needs a digit: "1e" and "1e+" fail.
        if (i == exponent_start) {
            return false;
        }
        exponent = exponent_negative ? -exponent : exponent;
    }
    // Anything left over fails here, such as "1.2.3", or "1,000" where "." is the separator.
    if (i != text.size()) {
        return false;
    }

    // order is the position of the first significant digit plus the exponent: "1.5e3" gives 0 + 3
    // = 3, "0.02" gives -1 - 1 = -2.
    out.order = (integer_digits > 0 ? integer_digits - 1 : -leading_fraction - 1) + exponent;

    // For a negative number the '-' stays in, since from_chars takes it; a '+' is skipped by
    // starting at body.
    const std::string_view number = text.substr(out.negative ? 0 : body);
    if (separator_at == std::string_view::npos || separator == ".") {
        out.digits = number;
        return true;
    }
    // "12,5" -> "12.5" for from_chars, which reads only '.'.
    const std::size_t cut = separator_at - (out.negative ? 0 : body);
    // cut is the separator's place within number: "-12,5" keeps its '-', so cut is 3 and the
    // rewrite is "-12" "." "5".
    out.rewritten.reserve(number.size());
    out.rewritten.append(number.substr(0, cut));
    out.rewritten.push_back('.');
    out.rewritten.append(number.substr(cut + separator.size()));
    out.digits = out.rewritten;
    return true;
}

template <typename T> T read_number(std::string_view text, std::string_view separator) {
    Scanned scanned;
    if (!scan(text, separator, scanned)) {
        throw FlowError(Failure::conversion);
    }
    T value{};
    const char* first = scanned.digits.data();
    const char* last = first + scanned.digits.size();
    // from_chars reports result_out_of_range for values both too large and too small, and order
    // tells them apart: "1e400" has order 400 and overflows, "1e-400" has -400 and reads as zero
    // of its sign.
    const auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc::result_out_of_range) {
        if (scanned.order > 0) {
            throw FlowError(Failure::overflow);
        }
        // Below the smallest subnormal: "1e-400" reads as 0.
        return scanned.negative ? -T{0} : T{0};
    }
    // A text that from_chars reads only in part is a conversion failure too.
    if (error != std::errc{} || end != last) {
        throw FlowError(Failure::conversion);
    }
    return value;
}

// Adds one to a string of decimal digits: "129" -> "130", "99" -> "100".
void increment(std::string& digits) {
    // Carries from the last digit; when every digit was 9, all become 0 and a leading 1 is added.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

template <typename T>
std::string format_number(T value, Pattern pattern, std::string_view separator, int significant) {
    if (!std::isfinite(value)) {
        throw FlowError(Failure::floating_point);
    }
    // signbit is also set for -0.0; the sign is dropped later whenever the rounded digits are
    // zero.
    const bool negative = std::signbit(value);
    const int places = static_cast<int>(pattern);

    // 5.625 -> "5.62500000000000e+00": the significant digits and the exponent.
    std::array<char, 40> buffer{};
    // A precision of significant - 1 after the point gives exactly significant digits, 15 for
    // double and 7 for float, which fit mantissa's 20 places.
    const auto written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::abs(value),
                      std::chars_format::scientific, significant - 1);
    const std::string_view scientific(buffer.data(),
                                      static_cast<std::size_t>(written.ptr - buffer.data()));
    const std::size_t e_at = scientific.find('e');
    std::array<char, 20> mantissa{};
    std::size_t count = 0;
    for (const char c : scientific.substr(0, e_at)) {
        if (c != '.') {
            mantissa[count++] = c;
        }
    }
    int exponent = 0;
    const std::string_view exponent_text = scientific.substr(e_at + 1);
    // from_chars takes no '+', so it is skipped; a negative exponent is read with its '-'.
    std::from_chars(exponent_text.data() + (exponent_text.front() == '+' ? 1 : 0),
                    exponent_text.data() + exponent_text.size(), exponent);

    // The value times 10^places, rounded to a whole number, as digits. kept is how many
    // of the significant digits lie before the rounding point.
    const long kept = static_cast<long>(exponent) + 1 + places;
    // With 5.625 and two places, exponent 0 gives kept 3: digits "562", and the next digit 5
    // rounds them up to "563". With 0.094 and three places, exponent -2 gives kept 2: "94", and
    // the next digit is 0.
    const auto n = static_cast<long>(count);
    std::string scaled;
    if (kept < 0) {
        // 0.0004 under "0.00": nothing reaches the last place; stays empty, that is zero.
    } else if (kept == 0) {
        // kept 0 means the first significant digit sits just past the last place, so it alone
        // decides the rounding: 0.005 has exponent -3, so kept is 0 with two places.
        if (mantissa[0] >= '5') {
            scaled.push_back('1'); // 0.005 -> "0.01"; 0.004 stays zero
        }
    } else if (kept >= n) {
        scaled.assign(mantissa.data(), count);
        scaled.append(static_cast<std::size_t>(kept - n), '0'); // 56250 -> "5625000"
    } else {
        scaled.assign(mantissa.data(), static_cast<std::size_t>(kept));
        if (mantissa[static_cast<std::size_t>(kept)] >= '5') {
            increment(scaled); // 5.625 -> 563, 1.005 -> 101
        }
    }

    const auto first_nonzero = scaled.find_first_not_of('0');
    const bool zero = first_nonzero == std::string::npos;
    // width is places + 1 so that at least one integer digit is written: zero with two places
    // becomes "000", laid out as "0.00".
    const auto width = static_cast<std::size_t>(places) + 1;
    if (zero) {
        scaled.assign(width, '0');
    } else {
        scaled.erase(0, first_nonzero);
        if (scaled.size() < width) {
            scaled.insert(0, width - scaled.size(), '0'); // 94 -> "094" for 0.094
        }
    }

    std::string text;
    text.reserve(scaled.size() + separator.size() + 1);
    if (negative && !zero) {
        text.push_back('-'); // -0.001 -> "0.00", never "-0.00"
    }
    // Every digit but the last places digits is the integer part: "563" splits into "5" and "63".
    const std::size_t integer_part = scaled.size() - static_cast<std::size_t>(places);
    text.append(scaled, 0, integer_part);
    text.append(separator);
    text.append(scaled, integer_part);
    return text;
}

} // namespace

double text_to_double(std::string_view text, std::string_view separator) {
    return read_number<double>(text, separator);
}

float value_to_single(std::string_view text, std::string_view separator) {
    return read_number<float>(text, separator);
}

std::string pattern_format(double value, Pattern pattern, std::string_view separator) {
    // 15 significant digits decide halfway cases for a double.
    return format_number(value, pattern, separator, 15);
}

std::string pattern_format(float value, Pattern pattern, std::string_view separator) {
    // 7 significant digits for a single: the single nearest 2.96 is written as "2.960000" and so
    // gives "2.96".
    return format_number(value, pattern, separator, 7);
}

double divide(double dividend, double divisor) {
    // A zero divisor of either sign fails as floating_point before dividing, so 0/0 and 1/0 never
    // reach the result checks.
    if (divisor == 0.0) {
        throw FlowError(Failure::floating_point);
    }
    const double quotient = dividend / divisor;
    // Only NaN is floating_point here; an infinite quotient, whether from a division too large or
    // an infinite dividend, is an overflow.
    if (std::isnan(quotient)) {
        throw FlowError(Failure::floating_point);
    }
    if (std::isinf(quotient)) {
        throw FlowError(Failure::overflow);
    }
    return quotient;
}

double multiply(double left, double right) {
    const double product = left * right;
    // A NaN, as from infinity times zero, is floating_point; any infinite product, whether from
    // overflow or an infinite operand, is an overflow.
    if (std::isnan(product)) {
        throw FlowError(Failure::floating_point);
    }
    if (std::isinf(product)) {
        throw FlowError(Failure::overflow);
    }
    return product;
}

double checked_divide(double dividend, double divisor) {
    if (divisor == 0.0) {
        throw FlowError(Failure::floating_point);
    }
    const double quotient = dividend / divisor;
    // Unlike divide, an infinite quotient is a floating_point failure too.
    if (!std::isfinite(quotient)) {
        throw FlowError(Failure::floating_point);
    }
    return quotient;
}

float checked_single(double value) {
    // Halfway between FLT_MAX and the next power of two: from here on a value rounds
    // to infinity.
    constexpr double rounds_to_infinity = 0x1.ffffffp127;
    // NaN, infinity and anything at or past the halfway point throw: 3.5e38 does, FLT_MAX itself
    // does not.
    if (!std::isfinite(value) || std::abs(value) >= rounds_to_infinity) {
        throw FlowError(Failure::floating_point);
    }
    if (std::abs(value) > FLT_MAX) {
        return value > 0 ? FLT_MAX : -FLT_MAX; // just below halfway: rounds to the largest single
    }
    return static_cast<float>(value);
}

} // namespace flow
