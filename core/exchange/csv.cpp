// Writing and parsing of comma-separated values.
#include "core/exchange/csv.h"

namespace {

constexpr char kSeparator = ',';
constexpr char kQuote = '"';
const char kRowEnd[] = "\r\n";

// A field is quoted when it holds a comma, a quote or either line-break character; CsvRow always
// separates with a comma.
bool NeedsQuotes(const std::string& field) {
    return field.find_first_of(",\"\r\n") != std::string::npos;
}

}  // namespace

std::string CsvRow(const std::vector<std::string>& fields) {
    std::string row;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            row += kSeparator;
        }
        if (!NeedsQuotes(fields[i])) {
            row += fields[i];
            continue;
        }
        // Each quote inside is doubled, so a"b is written as "a""b".
        row += kQuote;
        for (char c : fields[i]) {
            if (c == kQuote) {
                row += kQuote;
            }
            row += c;
        }
        row += kQuote;
    }
    // Every row, the last included, ends with CRLF.
    return row + kRowEnd;
}

// The stored message makes every later NextRow return false at once.
bool CsvReader::Fail(const char* message) {
    m_error = message;
    return false;
}

bool CsvReader::NextRow(std::vector<std::string>& row, size_t max_fields) {
    row.clear();
    if (!m_error.empty() || m_pos >= m_text.size()) {
        return false;
    }
    ++m_row_number;
    m_bare_return_field = kNoField;
    std::string field;
    bool quoted = false;      // inside a quoted field
    bool was_quoted = false;  // the current field was quoted and has closed
    // Returns false once the row holds max_fields fields: with max_fields 3, a,b,c is accepted,
    // but the third comma in a,b,c,d fails.
    const auto end_field = [&] {
        row.push_back(std::move(field));
        field.clear();
        was_quoted = false;
        return row.size() < max_fields;
    };
    const size_t size = m_text.size();
    while (m_pos < size) {
        const char c = m_text[m_pos++];
        // Inside quotes, separators and line breaks are plain text, and a doubled quote is one
        // literal quote.
        if (quoted) {
            if (c != kQuote) {
                field += c;
            } else if (m_pos < size && m_text[m_pos] == kQuote) {
                field += kQuote;
                ++m_pos;
            } else {
                quoted = false;
                was_quoted = true;
            }
            continue;
        }
        if (c == m_separator) {
            if (!end_field()) {
                m_error = "more than " + std::to_string(max_fields) + " fields";
                return false;
            }
        } else if (c == '\n' || (c == '\r' && m_pos < size && m_text[m_pos] == '\n')) {
            if (c == '\r') {
                ++m_pos;
            }
            row.push_back(std::move(field));
            return true;
        } else if (c == kQuote) {
            // A quote may only open a field: ab"c fails.
            if (!field.empty() || was_quoted) {
                return Fail("a quote inside a field that does not start with one");
            }
            quoted = true;
        } else if (was_quoted) {
            return Fail("text after the closing quote of a field");
        } else {
            // Only the first such field is recorded, by its index in the row.
            if (c == '\r' && m_bare_return_field == kNoField) {
                m_bare_return_field = row.size();
            }
            field += c;
        }
    }
    if (quoted) {
        return Fail("a quoted field is not closed");
    }
    // A final row without a line end still yields its last field.
    row.push_back(std::move(field));
    return true;
}
