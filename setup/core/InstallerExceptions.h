#pragma once
// Errors of the setup engine. Every one carries only its message.
#include "Ruk/Base/Exceptions.h"

class EInstallerGeneralError : public ERukException {
 public:
  using ERukException::ERukException;
};

// Installation cannot go on: a missing file, a failed write, a failed silent run.
class EInstallerInstallError : public EInstallerGeneralError {
 public:
  using EInstallerGeneralError::EInstallerGeneralError;
};

// An update was asked for that is not possible.
class EInstallerUpdateError : public EInstallerInstallError {
 public:
  using EInstallerInstallError::EInstallerInstallError;
};

class EInstallerBackupError : public EInstallerGeneralError {
 public:
  using EInstallerGeneralError::EInstallerGeneralError;
};

// The program was started in a way it cannot handle.
class EInstallerMysteryError : public EInstallerGeneralError {
 public:
  using EInstallerGeneralError::EInstallerGeneralError;
};

class EInstallerNoAdminRightsError : public EInstallerGeneralError {
 public:
  EInstallerNoAdminRightsError()
      : EInstallerGeneralError(u"Administrator rights are required to process this operation.") {}
};
