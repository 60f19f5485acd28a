#pragma once
// Writers of a whole document: the binary form "SXML" and XML text.
#include "Ruk/Base/FileFormats/XML/Writer.h"
#include "Ruk/Base/Streams.h"

class TRukXMLNode;

class TRukBinaryXMLBuilder {
 public:
  explicit TRukBinaryXMLBuilder(TRukStream& stream) : stream_(stream) {}
  // Writes the document's children list and the name table.
  void Build(const TRukXMLNode& document);

 private:
  TRukStream& stream_;
};

class TRukTextXMLBuilder {
 public:
  TRukTextXMLBuilder(TRukStream& stream, TRukXMLWriterSettings settings) : writer_(stream, std::move(settings)) {}
  // Writes the declaration and the first top-level element only.
  void Build(const TRukXMLNode& document);

 private:
  void WriteNode(const TRukXMLNode& node);
  TRukXMLWriter writer_;
};
