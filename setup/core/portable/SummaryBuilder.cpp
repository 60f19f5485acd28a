#include "setup/core/portable/SummaryBuilder.h"

TInstallerSummaryBuilder::TInstallerSummaryBuilder(const IInstallerStrings& strings) : strings_(strings) {
  text_.reserve(16);
}

void TInstallerSummaryBuilder::SetHeader(std::u16string_view text) {
  pendingHeader_ = text;
}

void TInstallerSummaryBuilder::SetHeader(std::u16string_view section, std::u16string_view key) {
  SetHeader(strings_.GetString(section, key));
}

void TInstallerSummaryBuilder::AddLine(std::u16string_view text) {
  // An empty header (a missing language text) writes nothing.
  if (!pendingHeader_.empty()) {
    // Groups are set apart by an empty line.
    if (!text_.empty()) text_ += u"\r\n";
    text_ += pendingHeader_;
    text_ += u"\r\n";
    pendingHeader_.clear();
  }
  text_ += text;
  text_ += u"\r\n";
}

void TInstallerSummaryBuilder::AddLine(std::u16string_view section, std::u16string_view key) {
  AddLine(strings_.GetString(section, key));
}
