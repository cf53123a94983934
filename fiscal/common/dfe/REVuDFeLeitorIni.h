#pragma once
// The values of an INI description of fiscal events (CT-e, MDF-e), read with fixed forms instead of
// the process's settings: a text read on a workstation set to another locale gives the same values.

#include "fiscal/common/dfe/REVuXmlBase.h"

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/SysUtils.h"

#include <string>
#include <string_view>

class TDFeLeitorIni {
public:
    // Reads `texto`, the INI content itself (no file is read or written).
    explicit TDFeLeitorIni(const std::string& texto) : m_ini("") { m_ini.SetStrings(texto); }

    // The text of `chave` in `sec`; `padrao` when the key is absent.
    std::string S(const std::string& sec, std::string_view chave, std::string_view padrao = {}) const
    {
        return m_ini.ReadString(sec, chave, padrao);
    }
    // The integer of `chave`; `padrao` when absent or not a number.
    int I(const std::string& sec, std::string_view chave, int padrao) const
    {
        return m_ini.ReadInteger(sec, chave, padrao);
    }
    // "," or "." before the decimals (the last of several counts); 0 for a text that is not a number.
    Currency V(const std::string& sec, std::string_view chave) const
    {
        return LerCampoXml(S(sec, chave), TREVuTipoCampo::tcDe4).AsCurrency();
    }
    double N(const std::string& sec, std::string_view chave) const
    {
        return LerCampoXml(S(sec, chave), TREVuTipoCampo::tcDe10).AsFloat();
    }
    // Day, month and year with "/", "-" or ".", and an optional time; "", "0" or a text that is not
    // a date give no date.
    TDateTime D(const std::string& sec, std::string_view chave) const
    {
        const std::string t = Trim(S(sec, chave));
        TDateTime r;
        if (t.empty() || t == "0" || !TryStrToDateTime(t, r, TFormatSettings::PtBR())) return TDateTime();
        return r;
    }
    // Whether section `sec` is there.
    bool TemSecao(const std::string& sec) const { return m_ini.SectionExists(sec); }

private:
    TMemIniFile m_ini;
};
