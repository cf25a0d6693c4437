// JUCE asks DXGI for the display adapters only to wait for their vertical blank, and crashes where DXGI cannot start,
// as under Wine without OpenGL. This stands in for dxgi.dll and knows of no adapter; a timer repaints instead.

#include <dxgi.h>

namespace {

struct EmptyFactory final : IDXGIFactory {
    HRESULT WINAPI EnumAdapters(UINT, IDXGIAdapter**) override { return DXGI_ERROR_NOT_FOUND; }

    ULONG WINAPI AddRef() override { return 1; }
    ULONG WINAPI Release() override { return 1; }
    HRESULT WINAPI QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    HRESULT WINAPI SetPrivateData(REFGUID, UINT, const void*) override { return E_NOTIMPL; }
    HRESULT WINAPI SetPrivateDataInterface(REFGUID, const IUnknown*) override { return E_NOTIMPL; }
    HRESULT WINAPI GetPrivateData(REFGUID, UINT*, void*) override { return E_NOTIMPL; }
    HRESULT WINAPI GetParent(REFIID, void**) override { return E_NOTIMPL; }
    HRESULT WINAPI MakeWindowAssociation(HWND, UINT) override { return E_NOTIMPL; }
    HRESULT WINAPI GetWindowAssociation(HWND*) override { return E_NOTIMPL; }
    HRESULT WINAPI CreateSwapChain(IUnknown*, DXGI_SWAP_CHAIN_DESC*, IDXGISwapChain**) override { return E_NOTIMPL; }
    HRESULT WINAPI CreateSoftwareAdapter(HMODULE, IDXGIAdapter**) override { return E_NOTIMPL; }
};

} // namespace

HRESULT WINAPI CreateDXGIFactory(REFIID, void** factory) {
    static EmptyFactory empty;
    *factory = &empty;
    return S_OK;
}
