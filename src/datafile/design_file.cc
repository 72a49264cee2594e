#include "datafile/design_file.h"
#include "datafile/float_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "dialogue/utf8.h"

namespace tpd {
namespace {

// Numbers are floats, so the library reads them with strtof.
using FloatJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                       std::int64_t, std::uint64_t, float>;

constexpr const char* kFormat = "tpd-design";
constexpr int kVersion = 1;

// A refusal quotes at most this many characters of anything from the file.
constexpr std::size_t kLongestQuote = 40;
// And is never longer than this.
constexpr std::size_t kLongestRefusal = 200;

std::u32string cut(std::u32string text, std::size_t most) {
  if (text.size() > most) text = text.substr(0, most - 1) + U"…";
  return text;
}

// A piece of the file as a refusal quotes it: cut short.
std::string excerpt(std::string_view text) { return toUtf8(cut(toU32(text), kLongestQuote)); }

std::string inQuotes(std::string_view name) { return "\"" + excerpt(name) + "\""; }

const DesignField* findField(std::string_view name) {
  for (const DesignField& f : designFields())
    if (name == f.name) return &f;
  return nullptr;
}

// The refusal is one line of text for a screen or standard error, though it
// may quote the file (the parser's "last read", a field's name): control
// characters are written as \xNN and malformed UTF-8 as U+FFFD.
std::string oneLine(const std::string& error) {
  std::u32string line;
  for (char32_t c : cut(toU32(error), kLongestRefusal)) {
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
      static const char kHex[] = "0123456789ABCDEF";
      line += U"\\x";
      line += static_cast<char32_t>(kHex[(c >> 4) & 0xF]);
      line += static_cast<char32_t>(kHex[c & 0xF]);
    } else {
      line += c;
    }
  }
  return toUtf8(line);
}

bool isDate(std::string_view d) {
  if (d.size() != 10 || d[4] != '-' || d[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (d[i] < '0' || d[i] > '9') return false;
  const int year = ((d[0] - '0') * 10 + (d[1] - '0')) * 100 + (d[2] - '0') * 10 + (d[3] - '0');
  const int month = (d[5] - '0') * 10 + (d[6] - '0');
  const int day = (d[8] - '0') * 10 + (d[9] - '0');
  if (month < 1 || month > 12 || day < 1) return false;
  // A day the month has: the document prints it as it is.
  static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  return day <= kDays[month - 1] && (month != 2 || day < 29 || leap);
}

// The reader: the library's event parser, which keeps nothing, so the work
// is linear in the file and the first key that does not belong ends it. A
// design file is two levels deep (the object, its "fields"); a value that
// opens a third is refused where it starts, so the depth is bounded too.
class DesignReader : public nlohmann::json_sax<FloatJson> {
 public:
  // The refusal, when the parse was stopped for one.
  std::string error;
  DesignState state;
  std::optional<std::string> date;

  std::string finish() {
    if (!error.empty()) return error;
    if (!format_) return "not a design file (\"format\" is not \"tpd-design\")";
    if (!version_) return "design file version missing, this program reads version 1";
    if (!fields_) return "no \"fields\" object";
    for (std::size_t i = 0; i < designFields().size(); ++i)
      if (!seen_[i]) return "field " + inQuotes(designFields()[i].name) + " is missing";
    if (!(state.C >= 0.0f && state.C <= 8.0f && state.C == std::floor(state.C)))
      return "field \"C\" is no circuit code 0 to 8";
    return {};
  }

  bool null() override {
    if (depth_ == 2 && in_ == In::Fields) return take(std::numeric_limits<float>::quiet_NaN());  // an older file
    return scalar("null");
  }
  bool boolean(bool b) override { return scalar(b ? "true" : "false"); }
  bool number_integer(number_integer_t v) override {
    if (depth_ == 2 && in_ == In::Fields) return take(static_cast<float>(v));
    if (depth_ == 1 && key_ == "version") return versionIs(v == kVersion, std::to_string(v));
    return scalar(std::to_string(v));
  }
  bool number_unsigned(number_unsigned_t v) override {
    if (depth_ == 2 && in_ == In::Fields) return take(static_cast<float>(v));
    if (depth_ == 1 && key_ == "version") return versionIs(v == kVersion, std::to_string(v));
    return scalar(std::to_string(v));
  }
  bool number_float(number_float_t v, const string_t& text) override {
    if (depth_ == 2 && in_ == In::Fields) return take(v);
    return scalar(text);
  }
  bool string(string_t& s) override {
    if (depth_ == 2 && in_ == In::Fields) {
      if (s == "inf") return take(std::numeric_limits<float>::infinity());
      if (s == "-inf") return take(-std::numeric_limits<float>::infinity());
      if (s == "nan") return take(std::numeric_limits<float>::quiet_NaN());
      return refuse("field " + inQuotes(key_) + " is not a number");
    }
    if (depth_ == 1 && key_ == "format") {
      format_ = s == kFormat;
      return format_ || refuse("not a design file (\"format\" is not \"tpd-design\")");
    }
    if (depth_ == 1 && key_ == "date") {
      if (!isDate(s)) return refuse("the date " + inQuotes(s) + " is not YYYY-MM-DD");
      date = s;
      return true;
    }
    return scalar(inQuotes(s));
  }
  bool binary(binary_t&) override { return scalar("binary"); }

  bool start_object(std::size_t) override { return open("{…}"); }
  bool start_array(std::size_t) override { return open("[…]"); }
  bool end_object() override {
    --depth_;
    in_ = In::Top;
    return true;
  }
  bool end_array() override { return refuse("not a JSON object"); }  // never reached: arrays are refused

  bool key(string_t& k) override {
    key_ = k;
    if (depth_ == 2) {
      const DesignField* f = findField(k);
      if (!f) return refuse("field " + inQuotes(k) + " is not a design field");
      field_ = static_cast<std::size_t>(f - designFields().data());
      if (seen_[field_]) return refuse("field " + inQuotes(k) + " is given twice");
      return true;
    }
    bool* seen = k == "format" ? &formatKey_ : k == "version" ? &versionKey_ : k == "fields" ? &fieldsKey_
               : k == "date"   ? &dateKey_
                               : nullptr;
    if (!seen) return refuse("key " + inQuotes(k) + " does not belong in a design file");
    if (*seen) return refuse("key " + inQuotes(k) + " is given twice");
    *seen = true;
    return true;
  }

  bool parse_error(std::size_t, const std::string& lastToken, const nlohmann::detail::exception& e) override {
    // A number too large for a float stops the parser without saying where:
    // the key before it names the field.
    if (dynamic_cast<const nlohmann::detail::out_of_range*>(&e)) {
      if (depth_ == 2 && in_ == In::Fields) return refuse("field " + inQuotes(key_) + " is not a finite float");
      return refuse("a number is too large: " + excerpt(lastToken));
    }
    // The library's message quotes the last token whole: cut it.
    std::string what = e.what();
    if (const std::size_t at = lastToken.empty() ? std::string::npos : what.find(lastToken);
        at != std::string::npos)
      what.replace(at, lastToken.size(), excerpt(lastToken));
    return refuse("not a JSON document: " + what);
  }

 private:
  enum class In { Top, Fields };

  bool refuse(std::string why) {
    if (error.empty()) error = std::move(why);
    return false;
  }
  bool take(float v) {
    state.*designFields()[field_].member = v;
    seen_[field_] = true;
    return true;
  }
  bool versionIs(bool one, const std::string& text) {
    version_ = one;
    return one || refuse("design file version " + text + ", this program reads version 1");
  }
  // A value that is not the one its place wants; `text` quotes it.
  bool scalar(const std::string& text) {
    if (depth_ == 0) return refuse("not a JSON object");
    if (depth_ == 2) return refuse("field " + inQuotes(key_) + " is not a number");
    if (key_ == "format") return refuse("not a design file (\"format\" is not \"tpd-design\")");
    if (key_ == "version") return refuse("design file version " + text + ", this program reads version 1");
    if (key_ == "fields") return refuse("no \"fields\" object");
    return refuse("the date " + text + " is not YYYY-MM-DD");
  }
  bool open(const char* text) {
    if (depth_ == 0 && text[0] == '{') {
      depth_ = 1;
      return true;
    }
    if (depth_ == 1 && key_ == "fields" && text[0] == '{') {
      depth_ = 2;
      in_ = In::Fields;
      fields_ = true;
      return true;
    }
    return scalar(text);
  }

  int depth_ = 0;
  In in_ = In::Top;
  std::string key_;
  std::size_t field_ = 0;
  std::vector<bool> seen_ = std::vector<bool>(designFields().size());
  bool format_ = false, version_ = false, fields_ = false;
  bool formatKey_ = false, versionKey_ = false, fieldsKey_ = false, dateKey_ = false;
};

}  // namespace

std::string designDate() {
  if (const char* forced = std::getenv("TPD_DATE"); forced && isDate(forced)) return forced;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y-%m-%d", &local);
  return buf;
}

std::string encodeDesign(const DesignState& s, std::string_view date) {
  // The numbers are written as the shortest text that reads back as the
  // same float (std::to_chars's form); the library's own float printing is
  // not always the shortest.
  std::string out = "{\n\t\"format\": " + FloatJson(kFormat).dump() +
                    ",\n\t\"version\": " + std::to_string(kVersion) + ",";
  if (!date.empty()) out += "\n\t\"date\": " + FloatJson(std::string(date)).dump() + ",";
  out += "\n\t\"fields\": {";
  const char* separator = "\n";
  for (const DesignField& f : designFields()) {
    out += separator;
    separator = ",\n";
    out += "\t\t" + FloatJson(std::string(f.name)).dump() + ": ";
    float v = s.*f.member;
    // JSON has no number for these; a text that reads back as the same value.
    if (std::isnan(v)) {
      out += "\"nan\"";
      continue;
    }
    if (std::isinf(v)) {
      out += v > 0 ? "\"inf\"" : "\"-inf\"";
      continue;
    }
    const std::string number = shortestFloatText(v);
    out += number;
    // "5.0", not "5": a JSON integer would lose the sign of -0.
    if (number.find_first_of(".e") == std::string::npos) out += ".0";
  }
  return out + "\n\t}\n}\n";
}

DecodedDesign decodeDesign(std::string_view text) {
  DesignReader reader;
  try {
    FloatJson::sax_parse(text, &reader);
  } catch (const FloatJson::exception& e) {
    // The reader stops the parse rather than throw; kept for a library
    // that throws anyway.
    if (reader.error.empty()) reader.error = std::string("not a JSON document: ") + e.what();
  }
  const std::string error = reader.finish();
  if (!error.empty()) return {std::nullopt, oneLine(error), std::nullopt};
  return {reader.state, {}, reader.date};
}

}  // namespace tpd
