/*
 * Builds, once at static initialisation, a 64K-entry table of flag bits covering every UTF-16 code
 * unit, and exposes it through RukXMLChars::Table.
 */
#include "Ruk/Base/FileFormats/XML/CharClasses.h"

#include <array>

namespace {
struct Range {
  char16_t first, last;
};

constexpr Range kNameStartRanges[] = {
    {u':', u':'},       {u'A', u'Z'},       {u'_', u'_'},       {u'a', u'z'},       {0xC0, 0xD6},
    {0xD8, 0xF6},       {0xF8, 0x2FF},      {0x370, 0x37D},     {0x37F, 0x1FFF},    {0x200C, 0x200D},
    {0x2070, 0x218F},   {0x2C00, 0x2FEF},   {0x3001, 0xD7FF},   {0xF900, 0xFDCF},   {0xFDF0, 0xFFFD},
};
constexpr Range kNameOnlyRanges[] = {
    {u'-', u'-'}, {u'.', u'.'}, {u'0', u'9'}, {0xB7, 0xB7}, {0x300, 0x36F}, {0x203F, 0x2040},
};

using TableArray = std::array<uint8_t, 0x10000>;

void Mark(TableArray& table, const Range& range, uint8_t flags) {
  // The counter is a uint32_t, so a range ending at 0xFFFF would still stop.
  for (uint32_t c = range.first; c <= range.last; ++c) table[c] |= flags;
}

TableArray BuildTable() {
  using namespace RukXMLChars;
  TableArray table{};
  Mark(table, {0x9, 0xA}, Char);
  Mark(table, {0xD, 0xD}, Char);
  Mark(table, {0x20, 0xD7FF}, Char);
  Mark(table, {0xE000, 0xFFFD}, Char);
  for (char16_t c : {u' ', u'\t', u'\r', u'\n'}) table[c] |= Space;
  for (const Range& r : kNameStartRanges) Mark(table, r, NameStart | Name);
  for (const Range& r : kNameOnlyRanges) Mark(table, r, Name);
  // Plain flags are given only to allowed characters from 0x20 up. Tab, CR and LF therefore always
  // need attention in text and in attribute values.
  for (uint32_t c = 0x20; c <= 0xFFFD; ++c) {
    if (!(table[c] & Char)) continue;
    table[c] |= PlainText | PlainAttr;
  }
  // ']' is not plain in text because of the "]]>" sequence.
  for (char16_t c : {u'<', u'&', u']'}) table[c] &= ~PlainText;
  for (char16_t c : {u'<', u'&', u'"', u'\''}) table[c] &= ~PlainAttr;
  return table;
}

const TableArray kTable = BuildTable();
}  // namespace

const uint8_t* const RukXMLChars::Table = kTable.data();
