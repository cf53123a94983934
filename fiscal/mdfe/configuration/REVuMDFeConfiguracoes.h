#pragma once
// The settings of the MDF-e component: the fiscal-document settings of the base with the MDF-e
// general settings (the layout version) and folder settings (manifest and event folders, when to save
// processed manifests and events, the writer's municipality file), their INI keys in section "MDFe",
// the folder rules of the files the component writes, and the MDF-e service table
// "REVuMDFeServicos" (REVuMDFeServicos.h) as the base's built-in table.

#include "fiscal/mdfe/conversions/dmdfeConversaoMDFe.h"

#include "fiscal/common/dfe/REVuDFeConfiguracoes.h"
#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "platform/rtl/DateTime.h"

#include <string>
#include <string_view>

class TMemIniFile;

namespace mdfe {

class TMDFe;

// The INI section of the MDF-e settings, which the component also gives its base settings.
inline constexpr const char* kSessaoIniMDFe = "MDFe";

// The MDF-e general settings, beside the base's general ones (TGeralConf).
class TGeralConfMDFe {
public:
    // The layout new manifests carry and whose services and schemas are used.
    TVersaoMDFe VersaoDF = TVersaoMDFe::ve300;
};

// The MDF-e folder settings, beside the base's (TArquivosConf).
class TArquivosConfMDFe {
public:
    // The manifest's folder is dated by its issue (dhEmi) when true, else by the day it is saved.
    bool EmissaoPathMDFe = false;
    // A manifest's XML is saved only once processed: not at signing, and after a reply only when
    // the authority processed it.
    bool SalvarApenasMDFeProcessados = false;
    bool NormatizarMunicipios = false;  // passed to the writer
    std::string PathMDFe;               // base folder of manifests; empty: the base's PathSalvar
    std::string PathEvento;             // base folder of events; empty: the base's PathSalvar
    std::string PathArquivoMunicipios;  // the writer's municipality file
    bool SalvarEvento = false;          // save the event documents
};

class TConfiguracoesMDFe {
public:
    // The MDF-e settings over `base` (the component's fiscal-document settings, made with section
    // kSessaoIniMDFe; not owned, must outlive this object), whose service table becomes
    // "REVuMDFeServicos": built in, unless a parameter INI file of that name (Arquivos.IniServicos)
    // exists.
    explicit TConfiguracoesMDFe(TConfiguracoes& base);

    // The base settings: general, web services, certificates, folders and software provider.
    TConfiguracoes& Base() noexcept { return *m_base; }
    const TConfiguracoes& Base() const noexcept { return *m_base; }
    TGeralConfMDFe Geral;
    TArquivosConfMDFe Arquivos;

    // Copies every setting of `origem`, base settings included.
    void Assign(const TConfiguracoesMDFe& origem);
    // Writes the base settings, then in section "MDFe" the integer "VersaoDF" (0 for 1.00, 1 for
    // 3.00) and the folder keys "SalvarEvento", "SalvarApenasMDFeProcessados", "EmissaoPathMDFe",
    // "NormatizarMunicipios", "PathMDFe", "PathEvento", "PathArquivoMunicipios". Throws as
    // TConfiguracoes::GravarIni.
    void GravarIni(TMemIniFile& ini) const;
    // Reads them back: each key absent keeps the current value, and so does a "VersaoDF" that names
    // no version. Throws as TConfiguracoes::LerIni.
    void LerIni(const TMemIniFile& ini);

    // The folder of manifests issued on `data` (0 = today) by `cnpj` with state registration `ie`:
    // PathMDFe (or PathSalvar) with the levels of the base's folder rule, literal and model "MDFe".
    // Created when missing; no trailing delimiter when a level was added. Throws EFCreateError.
    std::string GetPathMDFe(TDateTime data, std::string_view cnpj, std::string_view ie);
    // The folder of `mdfe`'s files: GetPathMDFe for its issue date when EmissaoPathMDFe (else today),
    // its issuer's CNPJ or CPF and state registration.
    std::string GetPathMDFe(const TMDFe& mdfe);
    // The folder of events of type `tipo` on `data` (0 = today): PathEvento (or PathSalvar) with the
    // levels of the base's folder rule, literal "Evento" and model "MDFe", and with AdicionarLiteral
    // a folder named by the event's description below it ("Encerramento"; none for an event without
    // one). Created when missing. Throws EFCreateError.
    std::string GetPathEvento(TREVuTipoEvento tipo, std::string_view cnpj, std::string_view ie,
                              TDateTime data = TDateTime());

private:
    TConfiguracoes* m_base;
};

}  // namespace mdfe
