// The reader's verdicts against an independent parser's: every document of
// tests/xml/corpus carries the verdict of libxml2 (xmllint --noout) in
// verdicts.txt, and the reader must agree apart from the differences that
// the reader makes on purpose.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "tests/support/TestPaths.h"
#include "XmlTestSupport.h"

namespace {
// Documents that libxml2 accepts and the reader rejects by design.
const std::map<std::string, std::string> kDeliberateDifferences = {
    {"dtd-entity-declared-and-used", "only the five predefined entities are replaced"},
    {"enc-utf16be-bom", "UTF-16BE with a byte order mark is not implemented"},
    {"decl-version-1.1", "the version must be exactly 1.0"},
    // libxml2 rejects what the reader skips unread.
    {"dtd-garbage-in-subset", "the internal subset is skipped unread"},
};

// With namespaces on, libxml2 only warns about these.
const std::map<std::string, std::string> kDeliberateNamespaceDifferences = {
    {"ns-xml-space-invalid", "xml:space accepts only default and preserve"},
};

// A plain path for the xmllint command line, whereas reading the corpus goes through
// TestSourcePath.
std::string CorpusDir() { return std::string(VEXAL_SOURCE_DIR) + "/tests/xml/corpus/"; }

// The file is read whole and split on whitespace into name and verdict pairs. A repeated name
// keeps its last verdict, and reading stops at the first name that has no verdict.
std::map<std::string, std::string> StoredVerdicts() {
  std::map<std::string, std::string> verdicts;
  TRukFileStream file(TestSourcePath("tests/xml/corpus/verdicts.txt"), fmOpenRead);
  std::string text(static_cast<size_t>(file.Size()), '\0');
  file.ReadBuffer(text.data(), text.size());
  std::istringstream lines(text);
  std::string name, verdict;
  while (lines >> name >> verdict) verdicts[name] = verdict;
  return verdicts;
}

// Returns the file's bytes untouched, so byte order marks and encodings reach the reader as
// stored.
std::string Document(const std::string& name) {
  TRukFileStream file(TestSourcePath("tests/xml/corpus/" + name + ".xml"), fmOpenRead);
  std::string bytes(static_cast<size_t>(file.Size()), '\0');
  file.ReadBuffer(bytes.data(), bytes.size());
  return bytes;
}

void ExpectAgreement(bool namespaces, const std::map<std::string, std::string>& differences) {
  auto verdicts = StoredVerdicts();
  // Guards against a missing or short verdicts file letting the loop pass with little checked.
  ASSERT_GT(verdicts.size(), 100u);
  TRukXMLReaderSettings settings;
  settings.Namespaces = namespaces;
  std::set<std::string> unused;
  // Each listed difference is struck off when its document is met; any that remain name no
  // document in the corpus.
  for (const auto& [name, reason] : differences) unused.insert(name);
  for (const auto& [name, verdict] : verdicts) {
    // Without namespaces, libxml2's ns-error still counts as well-formed, so only malformed is a
    // rejection; with namespaces, only ok is an acceptance. A document stored as ns-error gives
    // theirs true in the first mode and false in the second.
    bool theirs = namespaces ? verdict == "ok" : verdict != "malformed";
    std::string error = ReadError(Document(name), settings);
    bool ours = error.empty();
    // A listed document must still disagree with libxml2, so a change to the reader that removes
    // the difference fails here.
    if (differences.count(name)) {
      unused.erase(name);
      EXPECT_NE(ours, theirs) << name << " no longer differs (" << differences.at(name) << ")";
    } else {
      EXPECT_EQ(ours, theirs) << name << ": libxml2 says " << verdict << ", the reader says "
                              << (ours ? "well-formed" : error);
    }
  }
  EXPECT_TRUE(unused.empty()) << "listed differences without a document";
}
}  // namespace

TEST(XmlCorpus, ReaderAcceptsWhatLibxml2Accepts) { ExpectAgreement(false, kDeliberateDifferences); }

TEST(XmlCorpus, WithNamespacesReaderAlsoRejectsNamespaceErrors) {
  std::map<std::string, std::string> differences = kDeliberateDifferences;
  differences.insert(kDeliberateNamespaceDifferences.begin(), kDeliberateNamespaceDifferences.end());
  ExpectAgreement(true, differences);
}

#ifndef _WIN32
// The stored verdicts are the ones xmllint gives today (make-verdicts.sh writes them).
TEST(XmlCorpus, StoredVerdictsAreXmllintsOwn) {
  // The test is skipped rather than failed where xmllint cannot run, because std::system then
  // returns nonzero.
  if (std::system("xmllint --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "xmllint is not installed";
  for (const auto& [name, stored] : StoredVerdicts()) {
    // Single quotes keep spaces in the path intact for the shell, and stderr is merged because
    // xmllint writes its errors there.
    std::string command = "xmllint --noout '" + CorpusDir() + name + ".xml' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char chunk[512];
    while (size_t n = fread(chunk, 1, sizeof chunk, pipe)) output.append(chunk, n);
    int status = pclose(pipe);
    // A nonzero exit is malformed, and a zero exit with a namespace error in the output is
    // ns-error. Anything else is ok, so the three words match those stored in verdicts.txt.
    std::string live = status != 0 ? "malformed"
                       : output.find("namespace error") != std::string::npos ? "ns-error"
                                                                             : "ok";
    EXPECT_EQ(live, stored) << name;
  }
}
#endif
