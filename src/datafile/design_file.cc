#include "datafile/design_file.h"
#include "datafile/float_text.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "dialogue/utf8.h"

namespace tpd {
namespace {

// Numbers are floats, so the library reads them with strtof.
using FloatJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                       std::int64_t, std::uint64_t, float>;

constexpr const char* kFormat = "tpd-design";
constexpr int kVersion = 1;

#define F(name) DesignField{#name, &DesignState::name}
constexpr DesignField kFields[] = {
    F(C), F(Pi), F(FileMode), F(RepeatAnswer), F(PrintAnswer), F(U1l), F(fs),
    F(Us), F(Pnom), F(In), F(Nn), F(Un), F(P), F(A), F(Rya), F(n), F(Lyats),
    F(m), F(Rko), F(D), F(Ismin), F(T), F(Ian), F(kIart), F(Iart), F(kRdt),
    F(Rdt), F(U0), F(Upsr), F(pUdr), F(Udr), F(Ukz), F(Uk), F(pUtr), F(Utr),
    F(pUur), F(Uur), F(pIur), F(Iur), F(Edo), F(Ed1), F(Amin), F(S1), F(S2),
    F(St), F(E2f), F(I2f), F(Ktr), F(I1f), F(I1l), F(ConnSizing), F(E2l),
    F(Stp), F(Unn), F(Uvv), F(Pkhkh), F(Pkz), F(UkzRated), F(B), F(ConnRated),
    F(I2fn), F(Umaks), F(kUdop), F(Udop), F(Kf), F(Pt), F(Iud), F(UblockRated),
    F(UrevRated), F(Ir), F(IudRated), F(Kfkl), F(Pkl), F(CompAnswer), F(Kcomp),
    F(Wn), F(Wmin), F(RyaCalc), F(Ktemp), F(Ldv), F(Rdv), F(Kd), F(Ke), F(IRdr),
    F(Rdr), F(Lp), F(I1p), F(Lpst), F(Rpst), F(Ipst), F(Rk), F(Ra1), F(Ztf),
    F(Rtf), F(Ltf), F(Ra), F(Kur), F(Lur), F(Lurp), F(Rurp), F(CosAmaks),
    F(Amaks), F(IrRipple), F(nPulse), F(U1g), F(Lpr), F(Lkr), F(SatAnswer),
    F(Edmin), F(Ldr), F(Ldrst), F(Rdrst), F(Indr), F(Lsum), F(ToolChoice),
    F(PrinterChoice),
};
#undef F

std::string inQuotes(const std::string& name) { return "\"" + name + "\""; }

const DesignField* findField(const std::string& name) {
  for (const DesignField& f : kFields)
    if (name == f.name) return &f;
  return nullptr;
}

// The refusal is one line of text for a screen or standard error, though it
// may quote the file (the parser's "last read", a field's name): control
// characters are written as \xNN and malformed UTF-8 as U+FFFD.
DecodedDesign refuse(const std::string& error) {
  std::u32string line;
  for (char32_t c : toU32(error)) {
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
      static const char kHex[] = "0123456789ABCDEF";
      line += U"\\x";
      line += static_cast<char32_t>(kHex[(c >> 4) & 0xF]);
      line += static_cast<char32_t>(kHex[c & 0xF]);
    } else {
      line += c;
    }
  }
  return {std::nullopt, toUtf8(line)};
}

}  // namespace

std::span<const DesignField> designFields() { return kFields; }

std::string encodeDesign(const DesignState& s) {
  // The numbers are written by std::to_chars, the shortest text that reads
  // back as the same float; the library's own float printing is not always
  // the shortest.
  std::string out = "{\n\t\"format\": " + FloatJson(kFormat).dump() +
                    ",\n\t\"version\": " + std::to_string(kVersion) + ",\n\t\"fields\": {";
  const char* separator = "\n";
  for (const DesignField& f : kFields) {
    out += separator;
    separator = ",\n";
    out += "\t\t" + FloatJson(f.name).dump() + ": ";
    float v = s.*f.member;
    if (!std::isfinite(v)) {
      out += "null";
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
  // A number too large for a float stops the parser without saying where:
  // the last key read names the field.
  std::string lastKey;
  auto noteKey = [&lastKey](int, nlohmann::detail::parse_event_t event, FloatJson& parsed) {
    if (event == nlohmann::detail::parse_event_t::key) lastKey = parsed.get<std::string>();
    return true;
  };
  FloatJson doc;
  try {
    doc = FloatJson::parse(text, noteKey);
  } catch (const FloatJson::out_of_range&) {
    return refuse("field " + inQuotes(lastKey) + " is not a finite float");
  } catch (const FloatJson::exception& e) {
    return refuse(std::string("not a JSON document: ") + e.what());
  }
  if (!doc.is_object()) return refuse("not a JSON object");
  if (!doc.contains("format") || doc["format"] != kFormat)
    return refuse("not a design file (\"format\" is not \"tpd-design\")");
  if (!doc.contains("version") || !doc["version"].is_number_integer() || doc["version"] != kVersion)
    return refuse("design file version " + (doc.contains("version") ? doc["version"].dump() : "missing") +
                  ", this program reads version 1");
  if (!doc.contains("fields") || !doc["fields"].is_object()) return refuse("no \"fields\" object");
  const FloatJson& fields = doc["fields"];
  for (auto& [name, value] : fields.items())
    if (!findField(name)) return refuse("field " + inQuotes(name) + " is not a design field");

  DesignState s;
  for (const DesignField& f : kFields) {
    auto it = fields.find(f.name);
    if (it == fields.end()) return refuse("field " + inQuotes(f.name) + " is missing");
    if (!it->is_number()) return refuse("field " + inQuotes(f.name) + " is not a number");
    float v = it->get<float>();
    if (!std::isfinite(v)) return refuse("field " + inQuotes(f.name) + " is not a finite float");
    s.*f.member = v;
  }
  return {s, {}};
}

}  // namespace tpd
