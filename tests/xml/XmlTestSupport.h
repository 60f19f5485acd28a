/*
 * Turns byte strings into memory streams and runs the document and reader on them, so each test
 * can state its input as literal bytes. Utf16LE and Utf16BE write each UTF-16 code unit as two
 * bytes, with an optional byte-order mark, and check nothing, which lets tests build lone
 * surrogates.
 */
#pragma once
// Small helpers shared by the XML tests.
#include <string>
#include <vector>

#include "Ruk/Base/FileFormats/XML/Document.h"
#include "Ruk/Base/FileFormats/XML/Reader.h"
#include "Ruk/Base/Streams.h"
#include "Ruk/Base/Strings.h"

inline TRukMemoryStream BytesStream(std::string_view bytes) {
  // Copies the bytes, so the view need not outlive the stream.
  return TRukMemoryStream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

inline std::string Utf16LE(std::u16string_view text, bool mark) {
  std::string out = mark ? std::string("\xFF\xFE") : std::string();
  for (char16_t c : text) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

inline std::string Utf16BE(std::u16string_view text, bool mark) {
  std::string out = mark ? std::string("\xFE\xFF") : std::string();
  for (char16_t c : text) {
    out += static_cast<char>(c >> 8);
    out += static_cast<char>(c & 0xFF);
  }
  return out;
}

// Reads every node; the error message (UTF-8), or "" when well-formed.
inline std::string ReadError(std::string_view bytes, TRukXMLReaderSettings settings = {}) {
  TRukMemoryStream stream = BytesStream(bytes);
  try {
    // Construction stays inside the try because encoding detection and first-block decoding errors
    // are thrown there.
    TRukXMLTextReader reader(&stream, settings);
    while (reader.Read()) {
    }
    return "";
  } catch (const ERukException& e) {
    // Catching the base exception type means stream and argument errors are reported as well as
    // XML ones.
    return e.what();
  }
}

inline TRukXMLReaderSettings TreeReaderSettings() {
  TRukXMLReaderSettings settings;
  settings.Namespaces = false;
  settings.IgnoreComments = true;
  settings.IgnoreWhitespace = true;
  return settings;
}

inline std::unique_ptr<TRukXMLDocument> LoadDocument(std::string_view bytes) {
  auto document = std::make_unique<TRukXMLDocument>();
  TRukMemoryStream stream = BytesStream(bytes);
  // Nothing is caught here; whatever LoadFromStream keeps from damaged text is returned as it is.
  document->LoadFromStream(stream);
  return document;
}
