#pragma once
// The text of the summary page: groups of lines under headers, a header
// written only together with its first line.
#include <string>
#include <string_view>

// Language texts by section and key, macros expanded; empty when missing.
class IInstallerStrings {
 public:
  virtual ~IInstallerStrings() = default;
  virtual std::u16string GetString(std::u16string_view section, std::u16string_view key) const = 0;
};

class TInstallerSummaryBuilder {
 public:
  // `strings` serves the section-and-key forms; it must outlive the builder.
  explicit TInstallerSummaryBuilder(const IInstallerStrings& strings);

  // Replaces a pending header that got no line yet.
  void SetHeader(std::u16string_view text);
  void SetHeader(std::u16string_view section, std::u16string_view key);
  void AddLine(std::u16string_view text);
  void AddLine(std::u16string_view section, std::u16string_view key);
  const std::u16string& ToString() const { return text_; }

 private:
  const IInstallerStrings& strings_;
  std::u16string text_;
  std::u16string pendingHeader_;
};
