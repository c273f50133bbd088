// The promise export and import keep together: a readable document, exported and imported
// again, is the same document, in both formats (an empty quantity or cost comes back as the
// 0 it counts as, amounts and dates trimmed, dates as dd/mm/yyyy), or is refused by both when
// a value would be misread or is one the form would not take (a control character, a blank
// name, a date that is none). The fuzz target checks it on generated documents and the
// tests replay what it found.
#pragma once

#include <string>

// Empty when the bytes are no readable document or the promise holds; otherwise what broke.
std::string CheckExchangeRoundTrip(const std::string& document_bytes);

// The same promise for any text import takes: as CSV and as JSON, whatever it accepts
// exports to a text that imports back to the same document. Empty when it holds or the
// text is refused; otherwise what broke.
std::string CheckImportRoundTrip(const std::string& text);
