#include "fiscal/nfe/component/DEDiVAzConfiguracoes.h"

#include "fiscal/nfe/component/DEDiVAz.h"

#include "fiscal/common/dfe/dfeConversao.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <cstdio>

void TGeralConfNFe::SetModeloDF(TdfeModeloDF v)
{
    m_modelo = v;
    m_modeloCodigo = StrToIntDef(ModeloDFToStr(v), 55);
}

void TGeralConfNFe::SetIdCSC(std::string_view v)
{
    if (v == m_idCSC)
        return;
    int64_t n = 0;
    if (!TryStrToInt64(v, n))
        n = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%06lld", static_cast<long long>(n));
    m_idCSC = std::string(buf).substr(0, 6);
}

void TGeralConfNFe::SetCSC(std::string_view v)
{
    if (v != m_csc)
        m_csc = Trim(v);
}

TConfiguracoesNFe::TConfiguracoesNFe(TConfiguracoes& base, const TDEDiVAz* dono) : m_base(&base), m_dono(dono)
{
    m_base->WebServices.ResourceName = "DEDiVAzServicos";
}

void TConfiguracoesNFe::Assign(const TConfiguracoesNFe& origem)
{
    m_base->Assign(*origem.m_base);
    Geral = origem.Geral;
    Arquivos = origem.Arquivos;
}

namespace {
constexpr const char* kSecao = "NFe";
}

void TConfiguracoesNFe::GravarIni(TMemIniFile& ini) const
{
    m_base->GravarIni(ini);
    ini.WriteString(kSecao, "IdCSC", Geral.IdCSC());
    // The security code signs every NFC-e's QR code: it is kept encrypted like the passwords. Its
    // identifier is printed in every QR code and stays readable.
    ini.WriteString(kSecao, "CSC", m_base->CifrarSegredo(Geral.CSC()));
    ini.WriteInteger(kSecao, "ModeloDF", static_cast<int>(Geral.ModeloDF()));
    ini.WriteInteger(kSecao, "VersaoDF", static_cast<int>(Geral.VersaoDF));
    ini.WriteBool(kSecao, "AtualizarXMLCancelado", Geral.AtualizarXMLCancelado);
    ini.WriteInteger(kSecao, "VersaoQRCode", static_cast<int>(Geral.VersaoQRCode));
    ini.WriteBool(kSecao, "CamposFatObrigatorios", Geral.CamposFatObrigatorios);
    ini.WriteInteger(kSecao, "TagNT2018005", static_cast<int>(Geral.ForcarGerarTagRejeicao938));
    ini.WriteInteger(kSecao, "ForcarGerarTagRejeicao906", static_cast<int>(Geral.ForcarGerarTagRejeicao906));

    ini.WriteBool(kSecao, "SalvarEvento", Arquivos.SalvarEvento);
    ini.WriteBool(kSecao, "SalvarApenasNFeProcessadas", Arquivos.SalvarApenasNFeProcessadas);
    ini.WriteBool(kSecao, "EmissaoPathNFe", Arquivos.EmissaoPathNFe);
    ini.WriteBool(kSecao, "NormatizarMunicipios", Arquivos.NormatizarMunicipios);
    ini.WriteString(kSecao, "PathNFe", Arquivos.PathNFe);
    ini.WriteString(kSecao, "PathInu", Arquivos.PathInu);
    ini.WriteString(kSecao, "PathEvento", Arquivos.PathEvento);
    ini.WriteString(kSecao, "PathArquivoMunicipios", Arquivos.PathArquivoMunicipios);
}

namespace {
// An ordinal read from the INI; a value outside the enumeration keeps the current one.
template <class E>
E LerOrdinal(const TMemIniFile& ini, const char* chave, E atual, E ultimo)
{
    const int v = ini.ReadInteger(kSecao, chave, static_cast<int>(atual));
    return v < 0 || v > static_cast<int>(ultimo) ? atual : static_cast<E>(v);
}
}  // namespace

void TConfiguracoesNFe::LerIni(const TMemIniFile& ini)
{
    m_base->LerIni(ini);
    Geral.SetIdCSC(ini.ReadString(kSecao, "IdCSC", Geral.IdCSC()));
    Geral.SetCSC(m_base->AbrirCodigoSeguranca(ini.ReadString(kSecao, "CSC", ""), Geral.CSC()));
    Geral.SetModeloDF(LerOrdinal(ini, "ModeloDF", Geral.ModeloDF(), TdfeModeloDF::moNFCe));
    Geral.VersaoDF = LerOrdinal(ini, "VersaoDF", Geral.VersaoDF, TdfeVersaoDF::ve400);
    Geral.AtualizarXMLCancelado = ini.ReadBool(kSecao, "AtualizarXMLCancelado", Geral.AtualizarXMLCancelado);
    Geral.VersaoQRCode = LerOrdinal(ini, "VersaoQRCode", Geral.VersaoQRCode, TdfeVersaoQrCode::veqr300);
    Geral.CamposFatObrigatorios = ini.ReadBool(kSecao, "CamposFatObrigatorios", Geral.CamposFatObrigatorios);
    Geral.ForcarGerarTagRejeicao938 =
        LerOrdinal(ini, "TagNT2018005", Geral.ForcarGerarTagRejeicao938, TForcarGeracaoTag::fgtSempre);
    Geral.ForcarGerarTagRejeicao906 =
        LerOrdinal(ini, "ForcarGerarTagRejeicao906", Geral.ForcarGerarTagRejeicao906, TForcarGeracaoTag::fgtSempre);

    Arquivos.SalvarEvento = ini.ReadBool(kSecao, "SalvarEvento", Arquivos.SalvarEvento);
    Arquivos.SalvarApenasNFeProcessadas =
        ini.ReadBool(kSecao, "SalvarApenasNFeProcessadas", Arquivos.SalvarApenasNFeProcessadas);
    Arquivos.EmissaoPathNFe = ini.ReadBool(kSecao, "EmissaoPathNFe", Arquivos.EmissaoPathNFe);
    Arquivos.NormatizarMunicipios = ini.ReadBool(kSecao, "NormatizarMunicipios", Arquivos.NormatizarMunicipios);
    Arquivos.PathNFe = ini.ReadString(kSecao, "PathNFe", Arquivos.PathNFe);
    Arquivos.PathInu = ini.ReadString(kSecao, "PathInu", Arquivos.PathInu);
    Arquivos.PathEvento = ini.ReadString(kSecao, "PathEvento", Arquivos.PathEvento);
    Arquivos.PathArquivoMunicipios = ini.ReadString(kSecao, "PathArquivoMunicipios", Arquivos.PathArquivoMunicipios);
}

std::string TConfiguracoesNFe::NomeModeloDono() const
{
    return m_dono ? m_dono->GetNomeModeloDFe() : std::string("NFe");
}

std::string TConfiguracoesNFe::GetPathNFe(TDateTime data, std::string_view cnpj, std::string_view ie, int modelo)
{
    std::string nome;
    if (modelo == 55)
        nome = "NFe";
    else if (modelo == 65)
        nome = "NFCe";
    else if (modelo == 0)
        nome = NomeModeloDono();
    return m_base->Arquivos.GetPath(Arquivos.PathNFe, nome, cnpj, ie, data, nome);
}

std::string TConfiguracoesNFe::GetPathEvento(TREVuTipoEvento tipo, std::string_view cnpj, std::string_view ie,
                                             TDateTime data)
{
    std::string pasta = m_base->Arquivos.GetPath(Arquivos.PathEvento, "Evento", cnpj, ie, data, NomeModeloDono());
    if (m_base->Arquivos.AdicionarLiteral) {
        pasta = IncludeTrailingPathDelimiter(pasta) + TpEventoToDescStr(tipo);
        ForceDirectories(pasta);
    }
    return pasta;
}

std::string TConfiguracoesNFe::GetPathInu(std::string_view cnpj, std::string_view ie, std::string_view modelo)
{
    const std::string nome = modelo.empty() ? NomeModeloDono() : std::string(modelo);
    return m_base->Arquivos.GetPath(Arquivos.PathInu, "Inu", cnpj, ie, TDateTime(), nome);
}
