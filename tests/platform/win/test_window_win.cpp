// The translucency step on a real window of the window system (under Wine: an X server of the test's own).

#include "platform/win/window_win.h"

#include "platform/win/windows_api.h"

#include <gtest/gtest.h>

using namespace velmar;

namespace {

// A borderless top-level window like the main strip, created with extended-style bits the step must keep.
class TestWindow {
public:
    TestWindow()
    {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "VelmarTranslucencyTest";
        RegisterClassA(&windowClass);
        m_hwnd = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_ACCEPTFILES | WS_EX_CLIENTEDGE, windowClass.lpszClassName,
                                 "Translucency", WS_POPUP | WS_VISIBLE, 0, 0, 265, 800, nullptr, nullptr,
                                 windowClass.hInstance, nullptr);
    }
    ~TestWindow()
    {
        if (m_hwnd)
            DestroyWindow(m_hwnd);
    }
    TestWindow(const TestWindow &) = delete;
    TestWindow &operator=(const TestWindow &) = delete;

    HWND hwnd() const { return m_hwnd; }
    WindowHandle handle() const { return reinterpret_cast<WindowHandle>(m_hwnd); }

private:
    HWND m_hwnd = nullptr;
};

// The test's windows live on a desktop of their own, started with the test's display: under Wine the session's default
// desktop may have been started by a program without one (the other tests run without a display).
class OwnDesktop : public ::testing::Environment {
public:
    void SetUp() override
    {
        m_desktop = CreateDesktopA("VelmarTranslucencyTest", nullptr, nullptr, 0, GENERIC_ALL, nullptr);
        ASSERT_NE(m_desktop, nullptr) << GetLastError();
        m_previous = GetThreadDesktop(GetCurrentThreadId());
        ASSERT_TRUE(SetThreadDesktop(m_desktop)) << GetLastError();
    }
    void TearDown() override
    {
        if (m_previous)
            SetThreadDesktop(m_previous);
        if (m_desktop)
            CloseDesktop(m_desktop);
    }

private:
    HDESK m_desktop = nullptr;
    HDESK m_previous = nullptr;
};

const auto *const kOwnDesktop = ::testing::AddGlobalTestEnvironment(new OwnDesktop);

} // namespace

TEST(WindowsTranslucency, TheWindowBecomesLayeredWithExactlyTheOpacityAskedFor)
{
    TestWindow window;
    ASSERT_NE(window.hwnd(), nullptr) << "no window: " << GetLastError();
    const auto created = static_cast<DWORD>(GetWindowLongA(window.hwnd(), GWL_EXSTYLE));
    ASSERT_NE(created & WS_EX_TOOLWINDOW, 0u);

    struct Row {
        const char *name;
        std::uint8_t alpha;
    };
    const Row rows[] = {{"at-load", 200},
                        {"slider-minimum", 70},
                        {"slider-maximum-still-layered", 255},
                        {"transparent", 0},
                        {"same-again", 0}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(win_backend::translucentWindow(window.handle(), row.alpha));
        // Combined: the bits the window had stay (the tool window keeps off the taskbar and Alt+Tab), through every
        // change.
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(window.hwnd(), GWL_EXSTYLE)), created | WS_EX_LAYERED);
        COLORREF key = 1;
        BYTE alpha = 0;
        DWORD flags = 0;
        ASSERT_TRUE(GetLayeredWindowAttributes(window.hwnd(), &key, &alpha, &flags)) << GetLastError();
        EXPECT_EQ(alpha, row.alpha);
        EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA));
    }
}

TEST(WindowsTranslucency, AnErrorLeftByAnEarlierCallIsNoFailure)
{
    TestWindow window;
    ASSERT_NE(window.hwnd(), nullptr);
    SetLastError(ERROR_ACCESS_DENIED);
    EXPECT_TRUE(win_backend::translucentWindow(window.handle(), 200));
}

TEST(WindowsTranslucency, AWindowThatIsGoneGivesFalse)
{
    WindowHandle gone = 0;
    {
        TestWindow window;
        ASSERT_NE(window.hwnd(), nullptr);
        gone = window.handle();
    }
    EXPECT_FALSE(win_backend::translucentWindow(gone, 200));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}
