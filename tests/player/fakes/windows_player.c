/* Stands in for the Windows MUSE player under Wine. Appends to "player.log" beside itself:
 * its command line, its working folder, whether CreateFileA opened its first argument and
 * the bytes read (in hex), the window title it takes from the base name after the last
 * backslash, and each arrow key its window receives, after which it reads the file again
 * as a reload does. Ends by itself after two minutes, so a failed test leaves nothing. */
#include <windows.h>
#include <stdio.h>
#include <string.h>

static char logPath[MAX_PATH];
static char songPath[MAX_PATH];

static void logText(const char *label, const char *text)
{
    HANDLE log = CreateFileA(logPath, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                             OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    DWORD written;
    if (log == INVALID_HANDLE_VALUE)
        return;
    WriteFile(log, label, (DWORD)strlen(label), &written, NULL);
    WriteFile(log, text, (DWORD)strlen(text), &written, NULL);
    WriteFile(log, "\n", 1, &written, NULL);
    CloseHandle(log);
}

static void readSong(void)
{
    static char bytes[4096];
    static char hex[2 * sizeof bytes + 1];
    DWORD count = 0, i;
    HANDLE song = CreateFileA(songPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (song == INVALID_HANDLE_VALUE) {
        logText("open: ", "failed");
        return;
    }
    logText("open: ", "ok");
    ReadFile(song, bytes, sizeof bytes, &count, NULL);
    CloseHandle(song);
    for (i = 0; i < count; ++i)
        sprintf(hex + 2 * i, "%02x", (unsigned char)bytes[i]);
    hex[2 * count] = '\0';
    logText("read: ", hex);
}

static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
        if (wParam == VK_DOWN || wParam == VK_UP) {
            logText("key: ", wParam == VK_DOWN ? "Down" : "Up");
            readSong();
        }
        return 0;
    case WM_TIMER:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show)
{
    char title[MAX_PATH + 16] = "MUSE - ";
    char folder[MAX_PATH];
    const char *base;
    char *dot;
    WNDCLASSA windowClass = {0};
    HWND window;
    MSG message;
    (void)previous;
    (void)commandLine;

    GetModuleFileNameA(NULL, logPath, MAX_PATH);
    strcpy(strrchr(logPath, '\\') + 1, "player.log");
    logText("command: ", GetCommandLineA());
    GetCurrentDirectoryA(MAX_PATH, folder);
    logText("folder: ", folder);
    if (__argc < 2) {
        logText("error: ", "no file");
        return 2;
    }
    lstrcpynA(songPath, __argv[1], MAX_PATH);
    readSong();

    base = strrchr(songPath, '\\');
    base = base ? base + 1 : songPath;
    strcat(title, base);
    dot = strrchr(title, '.');
    if (dot && dot > title + 7)
        *dot = '\0';
    logText("title: ", title);

    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "MuseStandIn";
    windowClass.hCursor = LoadCursor(NULL, IDC_ARROW);
    RegisterClassA(&windowClass);
    window = CreateWindowA("MuseStandIn", title, WS_OVERLAPPEDWINDOW, 50, 50, 320, 200, NULL, NULL,
                           instance, NULL);
    ShowWindow(window, show);
    UpdateWindow(window);
    SetTimer(window, 1, 120000, NULL);
    logText("shown: ", "yes");
    while (GetMessageA(&message, NULL, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
