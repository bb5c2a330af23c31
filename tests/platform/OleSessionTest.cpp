#include "platform/OleSession.h"

#include "base/WindowsApi.h"
// After windows.h, whose types it uses.
#include <objbase.h>

#include <gtest/gtest.h>

#include "base/FileStream.h"
#include "platform/Win32Error.h"

namespace {

// A thread in the multithreaded apartment cannot be initialised for OLE, which needs a
// single-threaded one: that tells whether a session is active on the thread.
bool ThreadIsSingleThreadedApartment() {
  const HRESULT result = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  if (SUCCEEDED(result)) CoUninitialize();
  return result == RPC_E_CHANGED_MODE;
}

TEST(OleSessionTest, SessionsNestAndEndWithTheirObjects) {
  EXPECT_FALSE(ThreadIsSingleThreadedApartment());
  {
    platform::TOleSession outer;
    {
      platform::TOleSession inner;
      EXPECT_TRUE(ThreadIsSingleThreadedApartment());
    }
    EXPECT_TRUE(ThreadIsSingleThreadedApartment());
  }
  EXPECT_FALSE(ThreadIsSingleThreadedApartment());
}

TEST(OleSessionTest, AThreadInAnotherApartmentRaises) {
  ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
  try {
    platform::TOleSession session;
    ADD_FAILURE() << "no error";
  } catch (const platform::EWin32Error& e) {
    EXPECT_EQ(e.ErrorCode(), static_cast<uint32_t>(RPC_E_CHANGED_MODE));
    EXPECT_EQ(e.Message(),
              "Cannot initialise OLE. " + base::SystemErrorText(static_cast<int>(RPC_E_CHANGED_MODE)));
  }
  CoUninitialize();
}

}  // namespace
