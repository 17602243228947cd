// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include "utf16.h"
#include "windowdata.h"

#include <initguid.h>

#include <oleacc.h>

#include <iterator>

namespace toolkit {

namespace {

const MSAAPROPID &PropertyId(AccessibleProperty property)
{
    switch (property) {
    case AccessibleProperty::Name:
        return PROPID_ACC_NAME;
    case AccessibleProperty::Description:
        return PROPID_ACC_DESCRIPTION;
    case AccessibleProperty::Value:
        return PROPID_ACC_VALUE;
    case AccessibleProperty::KeyboardShortcut:
        break;
    }
    return PROPID_ACC_KEYBOARDSHORTCUT;
}

// Windows' annotation service, for one request. The window keeps it for its life: COM finds it
// through the registry, which under Wine is some calls to the Wine server each time, and the
// window asks for it some 30 times as it opens. A control whose window is going asks anew.
IAccPropServices *AnnotationService(HWND control)
{
    WindowData *window = WindowDataOf(control);
    IAccPropServices *service = window ? window->Annotations : nullptr;
    if (service) {
        service->AddRef();
        return service;
    }
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
            IID_IAccPropServices, reinterpret_cast<void **>(&service))))
        return nullptr;
    if (window) {
        service->AddRef();
        window->Annotations = service;
    }
    return service;
}

} // namespace

void Annotate(HWND control, AccessibleProperty property, std::string_view text)
{
    IAccPropServices *service = AnnotationService(control);
    if (!service)
        return;
    const std::wstring value = Utf16(text);
    service->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
        PropertyId(property), value.c_str());
    service->Release();
}

void ForgetAnnotations(HWND control)
{
    IAccPropServices *service = AnnotationService(control);
    if (!service)
        return;
    const MSAAPROPID properties[] = { PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION, PROPID_ACC_VALUE,
        PROPID_ACC_KEYBOARDSHORTCUT };
    service->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, properties,
        static_cast<int>(std::size(properties)));
    service->Release();
}

void TellValueChanged(HWND control)
{
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, control, OBJID_CLIENT, CHILDID_SELF);
}

} // namespace toolkit
