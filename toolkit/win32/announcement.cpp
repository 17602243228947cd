// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include "systemdll.h"
#include "utf16.h"

#include <oleauto.h>
#include <uiautomationcore.h>

namespace toolkit {

namespace {

// UI Automation's notifications, from Windows 10 1709 on: the values of its NotificationKind and
// NotificationProcessing.
constexpr int NotificationKindActionCompleted = 2;
constexpr int NotificationProcessingImportantMostRecent = 1;

using HostProviderFromHwnd = HRESULT(WINAPI *)(HWND, IRawElementProviderSimple **);
using RaiseNotificationEvent = HRESULT(WINAPI *)(IRawElementProviderSimple *, int, int, BSTR, BSTR);

template <typename Function> Function Find(HMODULE module, const char *name)
{
    // By way of the generic function pointer, which casts to any other without a warning.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

} // namespace

// Looked up as it is needed, as older Windows and Wine have no notifications; the library stays
// loaded, as UI Automation keeps itself once a program has used it.
void Announce(HWND control, std::string_view line)
{
    const HMODULE automation = LoadSystemDll(L"uiautomationcore.dll");
    if (!automation)
        return;
    const auto hostProvider = Find<HostProviderFromHwnd>(automation, "UiaHostProviderFromHwnd");
    const auto raise = Find<RaiseNotificationEvent>(automation, "UiaRaiseNotificationEvent");
    IRawElementProviderSimple *provider = nullptr;
    if (!hostProvider || !raise || FAILED(hostProvider(control, &provider)) || !provider)
        return;
    BSTR text = SysAllocString(Utf16(line).c_str());
    BSTR activity = SysAllocString(L"Ampacity.Setting");
    raise(provider, NotificationKindActionCompleted, NotificationProcessingImportantMostRecent,
        text, activity);
    SysFreeString(activity);
    SysFreeString(text);
    provider->Release();
}

} // namespace toolkit
