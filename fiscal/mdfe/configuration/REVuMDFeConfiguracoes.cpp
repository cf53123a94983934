#include "fiscal/mdfe/configuration/REVuMDFeConfiguracoes.h"

#include "fiscal/mdfe/configuration/REVuMDFeServicos.h"
#include "fiscal/mdfe/model/REVuMDFeClasses.h"

#include "fiscal/common/dfe/REVuDFeServicos.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/Paths.h"

namespace mdfe {

namespace {
constexpr const char* kModelo = "MDFe";
}  // namespace

TConfiguracoesMDFe::TConfiguracoesMDFe(TConfiguracoes& base) : m_base(&base)
{
    RegistrarRecursoServicos(kRecursoServicosMDFe, &ParamsServicosMDFePadrao);
    m_base->WebServices.ResourceName = kRecursoServicosMDFe;
}

void TConfiguracoesMDFe::Assign(const TConfiguracoesMDFe& origem)
{
    m_base->Assign(*origem.m_base);
    Geral = origem.Geral;
    Arquivos = origem.Arquivos;
}

void TConfiguracoesMDFe::GravarIni(TMemIniFile& ini) const
{
    m_base->GravarIni(ini);
    const char* s = kSessaoIniMDFe;
    ini.WriteInteger(s, "VersaoDF", static_cast<int>(Geral.VersaoDF));
    ini.WriteBool(s, "SalvarEvento", Arquivos.SalvarEvento);
    ini.WriteBool(s, "SalvarApenasMDFeProcessados", Arquivos.SalvarApenasMDFeProcessados);
    ini.WriteBool(s, "EmissaoPathMDFe", Arquivos.EmissaoPathMDFe);
    ini.WriteBool(s, "NormatizarMunicipios", Arquivos.NormatizarMunicipios);
    ini.WriteString(s, "PathMDFe", Arquivos.PathMDFe);
    ini.WriteString(s, "PathEvento", Arquivos.PathEvento);
    ini.WriteString(s, "PathArquivoMunicipios", Arquivos.PathArquivoMunicipios);
}

void TConfiguracoesMDFe::LerIni(const TMemIniFile& ini)
{
    m_base->LerIni(ini);
    const char* s = kSessaoIniMDFe;
    // An ordinal that names no version would leave the settings with a layout nothing can serve.
    const int versao = ini.ReadInteger(s, "VersaoDF", static_cast<int>(Geral.VersaoDF));
    if (versao >= static_cast<int>(TVersaoMDFe::ve100) && versao <= static_cast<int>(TVersaoMDFe::ve300))
        Geral.VersaoDF = static_cast<TVersaoMDFe>(versao);
    auto& a = Arquivos;
    a.SalvarEvento = ini.ReadBool(s, "SalvarEvento", a.SalvarEvento);
    a.SalvarApenasMDFeProcessados = ini.ReadBool(s, "SalvarApenasMDFeProcessados", a.SalvarApenasMDFeProcessados);
    a.EmissaoPathMDFe = ini.ReadBool(s, "EmissaoPathMDFe", a.EmissaoPathMDFe);
    a.NormatizarMunicipios = ini.ReadBool(s, "NormatizarMunicipios", a.NormatizarMunicipios);
    a.PathMDFe = ini.ReadString(s, "PathMDFe", a.PathMDFe);
    a.PathEvento = ini.ReadString(s, "PathEvento", a.PathEvento);
    a.PathArquivoMunicipios = ini.ReadString(s, "PathArquivoMunicipios", a.PathArquivoMunicipios);
}

std::string TConfiguracoesMDFe::GetPathMDFe(TDateTime data, std::string_view cnpj, std::string_view ie)
{
    return m_base->Arquivos.GetPath(Arquivos.PathMDFe, kModelo, cnpj, ie, data, kModelo);
}

std::string TConfiguracoesMDFe::GetPathMDFe(const TMDFe& mdfe)
{
    const TDateTime data = Arquivos.EmissaoPathMDFe ? mdfe.Ide.dhEmi : TDateTime();
    return GetPathMDFe(data, mdfe.emit.CNPJCPF, mdfe.emit.IE);
}

std::string TConfiguracoesMDFe::GetPathEvento(TREVuTipoEvento tipo, std::string_view cnpj, std::string_view ie,
                                              TDateTime data)
{
    std::string pasta = m_base->Arquivos.GetPath(Arquivos.PathEvento, "Evento", cnpj, ie, data, kModelo);
    const std::string descricao = TpEventoToDescStr(tipo);
    if (m_base->Arquivos.AdicionarLiteral && !descricao.empty()) {
        pasta = IncludeTrailingPathDelimiter(pasta) + descricao;
        if (!DirectoryExists(pasta))
            ForceDirectories(pasta);
    }
    return pasta;
}

}  // namespace mdfe
