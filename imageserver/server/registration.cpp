#include "imageserver/server/orv_image_app.h"

HRESULT COrvImageApp::RegisterAll() {
    return E_NOTIMPL;
}

HRESULT COrvImageApp::UnregisterAll() {
    return S_OK;
}
