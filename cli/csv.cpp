// Writing and parsing of comma-separated values.
#include "cli/csv.h"

namespace {

constexpr char kSeparator = ',';
constexpr char kQuote = '"';
const char kRowEnd[] = "\r\n";

// A field needs quotes only when it holds a comma, a quote, CR or LF; any other field, the empty
// one included, is written unchanged.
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
        // Each quote inside the field is doubled: the field a"b is written as "a""b".
        row += kQuote;
        for (char c : fields[i]) {
            if (c == kQuote) {
                row += kQuote;
            }
            row += c;
        }
        row += kQuote;
    }
    // Every row ends with CRLF, the last one too; an empty field list gives a row of just CRLF.
    return row + kRowEnd;
}

CsvTable ParseCsv(const std::string& text) {
    CsvTable table;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;       // inside a quoted field
    bool was_quoted = false;   // the current field was quoted and has closed
    bool row_started = false;  // something of the current row was seen
    // After the move, clear() puts field back into a known empty state for the next field.
    const auto end_field = [&] {
        row.push_back(std::move(field));
        field.clear();
        was_quoted = false;
    };
    const auto end_row = [&] {
        end_field();
        table.rows.push_back(std::move(row));
        row.clear();
        row_started = false;
    };
    const auto fail = [&](const char* message) {
        // error_row is the 1-based number of the row being read: after two complete rows, a fault
        // in the third gives 3, and the rows before it are kept.
        table.error_row = table.rows.size() + 1;
        table.error = message;
        return table;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != kQuote) {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == kQuote) {
                field += kQuote;
                ++i;
            } else {
                quoted = false;
                was_quoted = true;
            }
            continue;
        }
        row_started = true;
        if (c == kSeparator) {
            end_field();
        } else if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            if (c == '\r') {
                ++i;
            }
            end_row();
        } else if (c == kQuote) {
            // A quote may only open a field: after text, as in ab"c, or after a closed quoted
            // field, it is refused.
            if (!field.empty() || was_quoted) {
                return fail("a quote inside a field that does not start with one");
            }
            quoted = true;
        } else if (was_quoted) {
            return fail("text after the closing quote of a field");
        } else {
            field += c;
        }
    }
    if (quoted) {
        return fail("a quoted field is not closed");
    }
    // A last row without a line break is still ended, while text ending in a line break adds no
    // empty row, and empty text gives no rows.
    if (row_started) {
        end_row();
    }
    return table;
}
