#pragma once

namespace platform {

// OLE initialised on the calling thread for the object's lifetime, which the registration of
// ActiveX servers needs. Sessions nest: each one that started uninitialises once.
class TOleSession {
 public:
  // Raises EWin32Error "Cannot initialise OLE" with the system's reason.
  TOleSession();
  ~TOleSession();
  TOleSession(const TOleSession&) = delete;
  TOleSession& operator=(const TOleSession&) = delete;
};

}  // namespace platform
