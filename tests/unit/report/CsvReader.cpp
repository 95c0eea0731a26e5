// The tests' CSV reader, a field at a time.
#include "CsvReader.h"

namespace {

// Walks the text once with the index at_ and holds only a reference to it, so the text must
// outlive the parser, as it does for the temporary in ReadCsv.
class CsvParser {
  public:
    explicit CsvParser(const std::string& text) : text_(text) {}

    // A record is comma-separated fields closed by CR LF, so a last line without CR LF fails the
    // whole read; empty text gives an empty list.
    std::optional<std::vector<CsvRecord>> Records() {
        std::vector<CsvRecord> records;
        while (at_ < text_.size()) {
            CsvRecord record;
            do {
                auto field = Field();
                if (!field) {
                    return std::nullopt;
                }
                record.push_back(*field);
            } while (Take(','));
            if (!Take('\r') || !Take('\n')) {
                return std::nullopt;
            }
            records.push_back(record);
        }
        return records;
    }

  private:
    bool Take(char c) {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    // A field, or nothing when it is malformed.
    std::optional<CsvField> Field() {
        if (!Take('"')) {
            // An unquoted field runs to the next comma or CR; a quote, a bare LF or no terminator
            // at all makes it malformed, e.g. for ab followed by CR LF the end is 2 and the field
            // is ab.
            const std::size_t end = text_.find_first_of(",\r\n\"", at_);
            if (end == std::string::npos || text_[end] == '"' || text_[end] == '\n') {
                return std::nullopt;
            }
            std::string field = text_.substr(at_, end - at_);
            at_ = end;
            // An empty unquoted field reads as null, while a quoted empty field gives an empty
            // string, so a writer must quote an empty text.
            return field.empty() ? CsvField() : CsvField(field);
        }
        std::string field;
        for (;;) {
            if (at_ >= text_.size()) {
                return std::nullopt;
            }
            // A doubled quote adds one quote and a single one closes the field, so "a""b" reads as
            // a"b, with at_ left after the closing quote for Records to look for a comma or CR.
            if (Take('"')) {
                if (!Take('"')) {
                    return CsvField(field);
                }
                field += '"';
            } else {
                field += text_[at_++];
            }
        }
    }

    const std::string& text_;
    std::size_t at_ = 0;
};

}  // namespace

std::optional<std::vector<CsvRecord>> ReadCsv(const std::string& text) {
    return CsvParser(text).Records();
}
