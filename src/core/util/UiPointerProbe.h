// The on-screen interface's answer to "is the pointer over one of my elements?". The interface toolkit
// registers one; battlefield taps and drags consult it through Utils::IsTouchOverUi so that a press on
// a button never also fires a bolt or grabs a ballista.
#pragma once

namespace orrivex::core {

class UiPointerProbe {
public:
    static inline UiPointerProbe* Instance = nullptr;

    virtual ~UiPointerProbe() = default;
    virtual bool IsPointerOverUi() const = 0;
};

} // namespace orrivex::core
