#pragma once
// The text form of a local store file: XML, one element per key, every value tagged with its type.
//
//   <store format="1">
//     <v k="lastLevel" t="number">1</v>
//     <v k="startScore" t="int">1000</v>
//     <v k="isMusic" t="bool">true</v>
//     <v k="myNameNike" t="string">Nelmo</v>
//     <v k="xmlLevel_0" t="xml">&lt;xml&gt;&lt;jopa fon="1"/&gt;&lt;/xml&gt;</v>
//     <v k="d_1" t="list">
//       <v t="list" />
//       <v t="bool">false</v>
//       <v t="undefined" />
//     </v>
//   </store>
//
// - t is one of undefined, bool ("true" or "false"), number (a 64-bit real in its shortest exact
//   decimal form, or "nan", "inf", "-inf"), int (a 32-bit decimal integer), string, xml (the
//   document's compact text) and list (child elements v without k, in order).
// - Texts are kept exactly, blanks and line breaks included. A key or text holding a NUL byte is
//   written in hexadecimal instead, marked by the attribute kx="1" (key) or x="1" (text).
// - Reading is strict: any other element, type, number form, a repeated key, an XML value that is
//   not well formed or lists nested deeper than 200 levels make the whole file unreadable.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/services/StoreValue.h"

namespace rt {

class StoreCodec {
public:
    using Entries = std::map<std::string, StoreValue>;

    static std::string write(const Entries& entries);
    // The entries, or nothing with the reason in *reason.
    static std::optional<Entries> read(std::string_view text, std::string* reason = nullptr);
};

}  // namespace rt
