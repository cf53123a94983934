// The NF-e component: its settings and INI keys, the folders, the NFC-e QR code, the contingency
// key, the schema and layout choices, signing and saving the writer's fixtures (checked by xmlsec1
// and xmllint), sending through the service container and mailing an invoice.
#include "fiscal/nfe/component/DEDiVAz.h"

#include "fiscal/common/tests/DFeTestSupport.h"
#include "fiscal/nfe/tests/DEDiVAzServicosTeste.h"
#include "fiscal/nfe/tests/DEDiVAzTestSupport.h"

#include "fiscal/common/dfe/REVuDFeFusoHorario.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/SecretStore.h"
#include "platform/crypto/XmlSignature.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/SysUtils.h"
#include "platform/testing/OutsideTools.h"
#include "platform/testing/net/TestHttpsServer.h"
#include "platform/testing/net/TestSmtpSink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace divaz_teste {

using namespace nfe_teste;
using quelvar::testing::Quote;
using quelvar::testing::TTestPki;

namespace {

std::string Pasta() { return quelvar::testing::PastaDoTeste("DEDiVAz"); }

void Gravar(const std::string& caminho, const std::string& texto) { std::ofstream(caminho, std::ios::binary) << texto; }

}  // namespace

TEST(TConfiguracoesNFe, DefaultsAndTheNormalisedSettings)
{
    TDEDiVAz nfe;
    TGeralConfNFe& g = nfe.ConfiguracoesNFe().Geral;
    EXPECT_EQ(g.ModeloDF(), TdfeModeloDF::moNFe);
    EXPECT_EQ(g.ModeloDFCodigo(), 55);
    EXPECT_EQ(g.VersaoDF, TdfeVersaoDF::ve400);
    EXPECT_EQ(g.VersaoQRCode, TdfeVersaoQrCode::veqr200);
    EXPECT_TRUE(g.CamposFatObrigatorios);
    EXPECT_EQ(nfe.Configuracoes.WebServices.ResourceName, "DEDiVAzServicos");
    g.SetModeloDF(TdfeModeloDF::moNFCe);
    EXPECT_EQ(g.ModeloDFCodigo(), 65);
    EXPECT_EQ(nfe.GetNomeModeloDFe(), "NFCe");
    g.SetModeloDF(TdfeModeloDF::moNFe);
    EXPECT_EQ(g.ModeloDFCodigo(), 55);

    const struct { const char* dado; const char* lido; } kIds[] = {
        {"12", "000012"}, {"X1", "000000"}, {"1234567", "123456"}, {"1", "000001"}};
    for (const auto& c : kIds) {
        g.SetIdCSC(c.dado);
        EXPECT_EQ(g.IdCSC(), c.lido) << c.dado;
    }
    g.SetCSC("  ABC123  ");
    EXPECT_EQ(g.CSC(), "ABC123");
}

TEST(TConfiguracoesNFe, RoundTripsThroughIni)
{
    const std::string dir = Pasta();
    crypto::TSecretStore cofre(dir + "/chave.key");
    TDEDiVAz origem(&cofre);
    TConfiguracoesNFe& o = origem.ConfiguracoesNFe();
    o.Geral.SetModeloDF(TdfeModeloDF::moNFCe);
    o.Geral.VersaoDF = TdfeVersaoDF::ve310;
    o.Geral.SetIdCSC("12");
    o.Geral.SetCSC("SEGREDO");
    o.Geral.VersaoQRCode = TdfeVersaoQrCode::veqr300;
    o.Geral.AtualizarXMLCancelado = true;
    o.Geral.CamposFatObrigatorios = false;
    o.Geral.ForcarGerarTagRejeicao938 = TForcarGeracaoTag::fgtSomenteHomologacao;
    o.Geral.ForcarGerarTagRejeicao906 = TForcarGeracaoTag::fgtSempre;
    o.Arquivos.SalvarEvento = true;
    o.Arquivos.SalvarApenasNFeProcessadas = true;
    o.Arquivos.EmissaoPathNFe = true;
    o.Arquivos.NormatizarMunicipios = true;
    o.Arquivos.PathNFe = "/dados/nfe";
    o.Arquivos.PathInu = "/dados/inu";
    o.Arquivos.PathEvento = "/dados/evento";
    o.Arquivos.PathArquivoMunicipios = "/dados/municipios";
    {
        TMemIniFile ini(dir + "/nfe.ini");
        o.GravarIni(ini);
        ini.UpdateFile();
        EXPECT_EQ(ini.ReadInteger("NFe", "TagNT2018005", -1), 2) << "the 938 setting travels under its old key";
        EXPECT_EQ(ini.ReadString("NFe", "IdCSC", ""), "000012");
        EXPECT_EQ(ini.ToText().find("SEGREDO"), std::string::npos) << "the security code is kept encrypted";
        EXPECT_TRUE(crypto::TSecretStore::IsEncrypted(ini.ReadString("NFe", "CSC", "")));
    }
    TDEDiVAz destino(&cofre);
    destino.ConfiguracoesNFe().LerIni(TMemIniFile(dir + "/nfe.ini"));
    const TConfiguracoesNFe& d = destino.ConfiguracoesNFe();
    EXPECT_EQ(d.Geral.ModeloDF(), TdfeModeloDF::moNFCe);
    EXPECT_EQ(d.Geral.ModeloDFCodigo(), 65);
    EXPECT_EQ(d.Geral.VersaoDF, TdfeVersaoDF::ve310);
    EXPECT_EQ(d.Geral.IdCSC(), "000012");
    EXPECT_EQ(d.Geral.CSC(), "SEGREDO");
    EXPECT_EQ(d.Geral.VersaoQRCode, TdfeVersaoQrCode::veqr300);
    EXPECT_TRUE(d.Geral.AtualizarXMLCancelado);
    EXPECT_FALSE(d.Geral.CamposFatObrigatorios);
    EXPECT_EQ(d.Geral.ForcarGerarTagRejeicao938, TForcarGeracaoTag::fgtSomenteHomologacao);
    EXPECT_EQ(d.Geral.ForcarGerarTagRejeicao906, TForcarGeracaoTag::fgtSempre);
    EXPECT_TRUE(d.Arquivos.SalvarEvento && d.Arquivos.SalvarApenasNFeProcessadas && d.Arquivos.EmissaoPathNFe &&
                d.Arquivos.NormatizarMunicipios);
    EXPECT_EQ(d.Arquivos.PathNFe, "/dados/nfe");
    EXPECT_EQ(d.Arquivos.PathInu, "/dados/inu");
    EXPECT_EQ(d.Arquivos.PathEvento, "/dados/evento");
    EXPECT_EQ(d.Arquivos.PathArquivoMunicipios, "/dados/municipios");

    TMemIniFile vazio(dir + "/vazio.ini");
    destino.ConfiguracoesNFe().LerIni(vazio);
    EXPECT_EQ(destino.ConfiguracoesNFe().Geral.IdCSC(), "000012") << "a missing key keeps the setting";
    EXPECT_EQ(destino.ConfiguracoesNFe().Geral.CSC(), "SEGREDO");

    // Without the secret store the encrypted code cannot be opened, and it is not written in the clear.
    TDEDiVAz semCofre;
    EXPECT_THROW(semCofre.ConfiguracoesNFe().LerIni(TMemIniFile(dir + "/nfe.ini")), EREVuDFeException);
    semCofre.ConfiguracoesNFe().Geral.SetCSC("SEGREDO");
    TMemIniFile semCifra(dir + "/sem-cofre.ini");
    semCofre.ConfiguracoesNFe().GravarIni(semCifra);
    EXPECT_EQ(semCifra.ToText().find("SEGREDO"), std::string::npos);
}

// A security code of an INI of the old form, kept in the clear, is still read; the next save stores
// it encrypted.
TEST(TConfiguracoesNFe, ClearSecurityCodeOfAnOldIniIsReadOnceAndSavedEncrypted)
{
    const std::string dir = Pasta();
    {
        std::ofstream out(dir + "/antigo.ini");
        out << "[NFe]\r\nIdCSC=3\r\nCSC=0123456789ABCDEF\r\n";
    }
    crypto::TSecretStore cofre(dir + "/chave.key");
    TDEDiVAz nfe(&cofre);
    TMemIniFile antigo(dir + "/antigo.ini");
    nfe.ConfiguracoesNFe().LerIni(antigo);
    EXPECT_EQ(nfe.ConfiguracoesNFe().Geral.IdCSC(), "000003");
    EXPECT_EQ(nfe.ConfiguracoesNFe().Geral.CSC(), "0123456789ABCDEF");
    nfe.ConfiguracoesNFe().GravarIni(antigo);
    antigo.UpdateFile();
    const TMemIniFile regravado(dir + "/antigo.ini");
    EXPECT_TRUE(crypto::TSecretStore::IsEncrypted(regravado.ReadString("NFe", "CSC", "")));
    EXPECT_EQ(regravado.ToText().find("0123456789ABCDEF"), std::string::npos);
    TDEDiVAz relido(&cofre);
    relido.ConfiguracoesNFe().LerIni(regravado);
    EXPECT_EQ(relido.ConfiguracoesNFe().Geral.CSC(), "0123456789ABCDEF");
}

TEST(TDEDiVAz, SchemaAndLayoutChoices)
{
    EXPECT_FALSE(TDEDiVAz::EhAutorizacao(TdfeVersaoDF::ve310, TdfeModeloDF::moNFCe, 13));
    EXPECT_TRUE(TDEDiVAz::EhAutorizacao(TdfeVersaoDF::ve310, TdfeModeloDF::moNFe, 13));
    EXPECT_TRUE(TDEDiVAz::EhAutorizacao(TdfeVersaoDF::ve400, TdfeModeloDF::moNFCe, 13));
    EXPECT_FALSE(TDEDiVAz::EhAutorizacao(TdfeVersaoDF::ve300, TdfeModeloDF::moNFe, 35));

    const struct { const char* xml; TSchemaNFe esperado; } kTextos[] = {
        {"<infEvento><tpEvento>210210</tpEvento></infEvento>", TSchemaNFe::schEnvConfRecebto},
        {"<infEvento><tpEvento> 110111 </tpEvento>", TSchemaNFe::schEnvEventoCancNFe},
        {"<infEvento><tpEvento>110140</tpEvento>", TSchemaNFe::schEnvEPEC},
        {"<infEvento><tpEvento>110110</tpEvento>", TSchemaNFe::schEnvCCe},
        {"<NFe><infNFe/><infEvento/></NFe>", TSchemaNFe::schNfe},
        {"<infInut/>", TSchemaNFe::schInutNFe},
        {"<qualquer/>", TSchemaNFe::schNfe},
    };
    for (const auto& c : kTextos) EXPECT_EQ(TDEDiVAz::IdentificaSchema(c.xml), c.esperado) << c.xml;

    TDEDiVAz nfe;
    nfe.Configuracoes.Arquivos.SetPathSchemas(ExtractFilePath(CaminhoSchemaNFe()));
    EXPECT_EQ(nfe.GerarNomeArqSchemaEvento(TSchemaNFe::schEnvEPEC, 0), "");
    EXPECT_EQ(ExtractFileName(nfe.GerarNomeArqSchemaEvento(TSchemaNFe::schEnvEPEC, 1)), "e110140NFe_v1.00.xsd");
    EXPECT_EQ(ExtractFileName(nfe.GerarNomeArqSchema(TLayOut::LayNfeAutorizacao, 4.0)), "nfe_v4.00.xsd");
    EXPECT_EQ(nfe.NomeServicoToNomeSchema("NfeConsultaProtocolo"), "consSitNFe");
    EXPECT_EQ(nfe.NomeServicoToNomeSchema("Desconhecido"), "");
}

TEST(TDEDiVAz, ServiceAddressFollowsTheEmissionForm)
{
    const struct { TREVuTipoEmissao forma; const char* url; } kCasos[] = {
        {TREVuTipoEmissao::teNormal, "https://sp.example/autorizacao"},
        {TREVuTipoEmissao::teContingencia, "https://sp.example/autorizacao"},
        {TREVuTipoEmissao::teSVCRS, "https://svc-rs.example/autorizacao"},
        {TREVuTipoEmissao::teSVCAN, "https://svc-an.example/autorizacao"},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(TpEmisDFeToStr(c.forma));
        TDEDiVAz nfe;
        nfe.Configuracoes.Arquivos.SetPathSchemas(ExtractFilePath(CaminhoSchemaNFe()));
        nfe.Configuracoes.WebServices.SetUF("SP");
        nfe.Configuracoes.WebServices.Ambiente = TREVuTipoAmbiente::taProducao;
        nfe.Configuracoes.Geral.FormaEmissao = c.forma;
        nfe.Configuracoes.WebServices.Params = {
            "[NFe_SP_P]",     "NfeAutorizacao_4.00=https://sp.example/autorizacao",
            "[NFe_SVC-RS_P]", "NfeAutorizacao_4.00=https://svc-rs.example/autorizacao",
            "[NFe_SVC-AN_P]", "NfeAutorizacao_4.00=https://svc-an.example/autorizacao"};
        double versao = 0;
        std::string url, servico, soap;
        nfe.LerServicoDeParams(TLayOut::LayNfeAutorizacao, versao, url, servico, soap);
        EXPECT_EQ(url, c.url);
        EXPECT_EQ(versao, 4.0);
        EXPECT_EQ(nfe.LerVersaoDeParams(TLayOut::LayNfeAutorizacao), "4.00") << "always the state's own table";
    }
}

TEST(TDEDiVAz, ContingencyKeyOfAnExportCarriesZerosAndItsCheckDigit)
{
    TNFe n;
    PreencherNFe55(n);
    n.Dest.EnderDest.UF = "EX";
    n.Ide.tpEmis = TREVuTipoEmissao::teFSDA;
    const std::string chave = TDEDiVAz::GerarChaveContingencia(n);
    ASSERT_EQ(chave.size(), 36u);
    EXPECT_EQ(chave.substr(0, 3), "995");
    EXPECT_EQ(chave.substr(3, 14), std::string(14, '0'));
    EXPECT_EQ(chave.substr(17, 14), "00000000009980") << "vNF 99.80 in cents";
    EXPECT_EQ(chave.substr(31, 4), "1231") << "ICMS given, no ST, day 31";
    static constexpr std::string_view kPesos = "43298765432987654329876543298765432";
    int soma = 0;
    for (size_t i = 0; i < 35; ++i) soma += (chave[i] - '0') * (kPesos[i] - '0');
    const int resto = soma % 11;
    EXPECT_EQ(chave[35] - '0', resto <= 1 ? 0 : 11 - resto);
}

TEST(TDEDiVAz, InvoiceFoldersByModelMonthAndCnpj)
{
    const std::string dir = Pasta();
    const TDateTime dia = EncodeDate(2025, 5, 31);
    const struct { bool modelo, mes, cnpj; int codigo; const char* fim; } kCasos[] = {
        {true, false, false, 55, "/NFe"},
        {true, false, false, 65, "/NFCe"},
        {true, true, false, 65, "/NFCe/202505"},
        {false, true, true, 55, "/11222333000181/202505"},
        {false, false, false, 99, ""},
    };
    for (const auto& c : kCasos) {
        TDEDiVAz nfe;
        TArquivosConf& a = nfe.Configuracoes.Arquivos;
        a.SetPathSalvar(dir);
        a.SepararPorModelo = c.modelo;
        a.SetSepararPorMes(c.mes);
        a.SepararPorCNPJ = c.cnpj;
        a.OrdenacaoPath.clear();
        const std::string pasta = nfe.ConfiguracoesNFe().GetPathNFe(dia, kCNPJEmitente, kIEEmitente, c.codigo);
        const std::string esperado = IncludeTrailingPathDelimiter(dir);
        EXPECT_EQ(IncludeTrailingPathDelimiter(pasta), IncludeTrailingPathDelimiter(esperado.substr(0, esperado.size() - 1) + c.fim))
            << c.codigo << " " << c.mes << c.cnpj;
        EXPECT_TRUE(DirectoryExists(pasta));
    }
}

// --- NFC-e QR code -------------------------------------------------------------------------------

namespace {

struct TQRCaso {
    const char* nome;
    TdfeVersaoQrCode versao;
    int cUF;
    bool destinatario;
    bool offline;
    const char* base;  // "" = the table's
};

std::string Esperado(const TQRCaso& c, const TNFe& n, const std::string& base, const std::string& amb)
{
    const std::string chave = OnlyNumber(n.infNFe.ID);
    const bool min = c.cUF == 35;
    if (c.versao == TdfeVersaoQrCode::veqr100) {
        std::string p = "chNFe=" + chave + "&nVersao=100&tpAmb=2" + (c.destinatario ? "&cDest=12345678909" : "") +
                        "&dhEmi=" + qrcode_nfce::Hex("2025-05-31T14:05:09-03:00", min) + "&vNF=10.00&vICMS=1.80" +
                        "&digVal=" + qrcode_nfce::Hex(n.signature.DigestValue, min) + "&cIdToken=";
        return base + "?" + p + "000001&cHashQRCode=" + qrcode_nfce::Hash(p + "000001" + kCSC);
    }
    std::string t = chave + "|2|" + amb + "|";
    if (c.offline) t += "31|10.00|" + qrcode_nfce::Hex(n.signature.DigestValue, min) + "|";
    return qrcode_nfce::ComP(base) + t + "1|" + qrcode_nfce::Hash(t + "1" + kCSC);
}

}  // namespace

TEST(TDEDiVAzQRCode, VersionsOneAndTwoAgainstTheirTexts)
{
    const TQRCaso kCasos[] = {
        {"v1 with cDest, SP lower-case hex", TdfeVersaoQrCode::veqr100, 35, true, false, ""},
        {"v1 without cDest", TdfeVersaoQrCode::veqr100, 35, false, false, ""},
        {"v1 outside SP keeps upper-case hex", TdfeVersaoQrCode::veqr100, 33, true, false, ""},
        {"v2 online", TdfeVersaoQrCode::veqr200, 35, true, false, ""},
        {"v2 offline", TdfeVersaoQrCode::veqr200, 35, true, true, ""},
        {"v2 base already ending in ?p=", TdfeVersaoQrCode::veqr200, 35, true, false,
         "https://www.nfce.fazenda.sp.gov.br/qrcode?p="},
    };
    const std::string dir = Pasta();
    for (const TQRCaso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        TDEDiVAz nfe;
        ConfigurarComponente(nfe, dir);
        nfe.ConfiguracoesNFe().Geral.VersaoQRCode = c.versao;
        std::string base = kUrlQRCodeSP;
        if (*c.base) {
            nfe.Configuracoes.WebServices.Ambiente = TREVuTipoAmbiente::taProducao;
            base = c.base;
        }
        if (c.cUF != 35)
            nfe.Configuracoes.WebServices.Params.push_back("[NFCe_RJ_H]"),
                nfe.Configuracoes.WebServices.Params.push_back(std::string("URL-QRCode=") + kUrlQRCodeSP);
        TNFe n;
        PreencherNFCe65(n);
        n.Total.ICMSTot.vNF = Currency(10);
        n.Total.ICMSTot.vICMS = Currency::FromScaled(180, 2);
        n.Ide.cUF = c.cUF;
        n.Ide.tpEmis = c.offline ? TREVuTipoEmissao::teOffLine : TREVuTipoEmissao::teNormal;
        n.Ide.tpAmb = *c.base ? TREVuTipoAmbiente::taProducao : TREVuTipoAmbiente::taHomologacao;
        if (!c.destinatario) n.Dest.CNPJCPF.clear();
        n.infNFe.ID = "NFe" + GerarChaveAcesso(c.cUF, kCNPJEmitente, 1, n.Ide.dEmi, 1, c.offline ? 9 : 1, 12345678, 65);
        const std::string esperado = Esperado(c, n, base, *c.base ? "1" : "2");
        EXPECT_EQ(nfe.GetURLQRCode(n), esperado);
        if (c.cUF == 35 && c.versao == TdfeVersaoQrCode::veqr100) {
            EXPECT_NE(esperado.find(qrcode_nfce::Hex("2025", true)), std::string::npos);
        }
    }
}

TEST(TDEDiVAzQRCode, VersionThreeAndTheRefusalWithoutCsc)
{
    const std::string dir = Pasta();
    TDEDiVAz nfe;
    ConfigurarComponente(nfe, dir);
    nfe.ConfiguracoesNFe().Geral.VersaoQRCode = TdfeVersaoQrCode::veqr300;
    TNFe n;
    PreencherNFCe65(n);
    n.infNFe.ID = "NFe" + GerarChaveAcesso(35, kCNPJEmitente, 1, n.Ide.dEmi, 1, 1, 12345678, 65);
    const std::string chave = OnlyNumber(n.infNFe.ID);
    EXPECT_EQ(nfe.GetURLQRCode(n), std::string(kUrlQRCodeSP) + "?p=" + chave + "|3|2");

    n.infNFe.ID = "NFe" + GerarChaveAcesso(35, kCNPJEmitente, 1, n.Ide.dEmi, 1, 9, 12345678, 65);
    const std::string offline = nfe.GetURLQRCode(n);
    const std::string semAssinatura = offline.substr(0, offline.rfind('|'));
    EXPECT_EQ(semAssinatura, std::string(kUrlQRCodeSP) + "?p=" + OnlyNumber(n.infNFe.ID) + "|3|2|31|" +
                                 qrcode_nfce::Valor(n.Total.ICMSTot.vNF) + "|2|12345678909");
    // The signature is checked by openssl with the certificate's public key.
    Gravar(dir + "/texto.txt", semAssinatura.substr(semAssinatura.find("?p=") + 3));
    Gravar(dir + "/assinatura.bin", crypto::Base64Decode(offline.substr(offline.rfind('|') + 1)));
    Gravar(dir + "/empresa.pem", TTestPki::Shared().Company().CertPem);
    int status = -1;
    const std::string saida = quelvar::testing::Run(
        "openssl x509 -in " + Quote(dir + "/empresa.pem") + " -pubkey -noout > " + Quote(dir + "/pub.pem") +
            " && openssl dgst -sha1 -verify " + Quote(dir + "/pub.pem") + " -signature " +
            Quote(dir + "/assinatura.bin") + " " + Quote(dir + "/texto.txt") + " 2>&1",
        &status);
    EXPECT_EQ(status, 0) << saida;

    nfe.ConfiguracoesNFe().Geral.VersaoQRCode = TdfeVersaoQrCode::veqr200;
    nfe.ConfiguracoesNFe().Geral.SetCSC("");
    try {
        nfe.GetURLQRCode(n);
        ADD_FAILURE() << "a QR code without CSC was made";
    } catch (const EDEDiVAzException& e) {
        EXPECT_NE(std::string(e.what()).find("CSC"), std::string::npos);
    }
    EXPECT_EQ(TDEDiVAz::AjustarVersaoQRCode(TdfeVersaoQrCode::veqr000, TdfeVersaoDF::ve400), TdfeVersaoQrCode::veqr100);
    EXPECT_EQ(TDEDiVAz::AjustarVersaoQRCode(TdfeVersaoQrCode::veqr300, TdfeVersaoDF::ve310), TdfeVersaoQrCode::veqr000);
    EXPECT_EQ(nfe.GetURLConsultaNFCe(35, TREVuTipoAmbiente::taHomologacao, 4.0), std::string(kUrlConsultaSP) + "/v2")
        << "version 3 takes the highest versioned address below it";
}

// The addresses are kept between sales: a table read again gives the new ones, a state without
// addresses fails every time.
TEST(TDEDiVAzQRCode, AddressesFollowTheServiceTableWhenItIsReadAgain)
{
    const std::string dir = Pasta();
    TDEDiVAz nfe;
    ConfigurarComponente(nfe, dir);
    TNFe n;
    PreencherNFCe65(n);
    n.infNFe.ID = "NFe" + GerarChaveAcesso(35, kCNPJEmitente, 1, n.Ide.dEmi, 1, 1, 12345678, 65);
    const auto homologacao = TREVuTipoAmbiente::taHomologacao;
    for (int venda = 0; venda < 2; ++venda) {
        EXPECT_EQ(nfe.GetURLQRCode(n).rfind(std::string(kUrlQRCodeSP) + "?p=", 0), 0u);
        EXPECT_EQ(nfe.GetURLConsultaNFCe(35, homologacao, 4.0), std::string(kUrlConsultaSP) + "/v2");
    }
    nfe.Configuracoes.WebServices.Params = {"[NFCe_SP_H]", "URL-QRCode=https://novo.sp/qrcode",
                                            "URL-ConsultaNFCe=https://novo.sp/consulta"};
    EXPECT_EQ(nfe.GetURLConsultaNFCe(35, homologacao, 4.0), std::string(kUrlConsultaSP) + "/v2")
        << "the table is the one read until it is read again";
    nfe.LerParamsIni();
    EXPECT_EQ(nfe.GetURLQRCode(n).rfind("https://novo.sp/qrcode?p=", 0), 0u);
    EXPECT_EQ(nfe.GetURLConsultaNFCe(35, homologacao, 4.0), "https://novo.sp/consulta");
    for (int venda = 0; venda < 2; ++venda)
        EXPECT_THROW(nfe.GetURLConsultaNFCe(33, homologacao, 4.0), EREVuDFeException);
}

// --- Signing, checking, saving, sending, mailing --------------------------------------------------

TEST(TNotasFiscais, FixturesSignedPassXmlsecAndTheSchemaAndAreSavedByKey)
{
    const std::string dir = Pasta();
    Gravar(dir + "/ca.pem", TTestPki::Shared().Ca().CertPem);
    for (int modelo : {55, 65}) {
        SCOPED_TRACE(modelo);
        TDEDiVAz nfe;
        ConfigurarComponente(nfe, dir);
        nfe.Configuracoes.Arquivos.SepararPorModelo = true;
        nfe.ConfiguracoesNFe().Geral.SetModeloDF(modelo == 65 ? TdfeModeloDF::moNFCe : TdfeModeloDF::moNFe);
        NotaFiscal& n = nfe.NotasFiscais.Add();
        PreencherEmitidaPelaEmpresa(n.NFe, modelo);
        n.Assinar();
        EXPECT_NO_THROW(n.Validar());
        EXPECT_TRUE(n.VerificarAssinatura()) << n.ErroValidacao;
        const std::string& xml = n.XMLAssinado();
        if (modelo == 65) {
            EXPECT_NE(xml.find("<qrCode>"), std::string::npos);
            EXPECT_NE(xml.find("<urlChave>" + std::string(kUrlConsultaSP) + "/v2</urlChave>"), std::string::npos);
        }
        const std::string arquivo = n.CalcularNomeArquivoCompleto();
        EXPECT_EQ(ExtractFileName(arquivo), n.NumID() + "-nfe.xml");
        EXPECT_NE(arquivo.find(modelo == 65 ? "/NFCe/" : "/NFe/"), std::string::npos) << arquivo;
        ASSERT_TRUE(FileExists(arquivo)) << "signing saves the invoice";
        int status = -1;
        std::string saida = quelvar::testing::Run("xmlsec1 --verify --trusted-pem " + Quote(dir + "/ca.pem") +
                                                      " --id-attr:Id infNFe " + Quote(arquivo) + " 2>&1",
                                                  &status);
        EXPECT_EQ(status, 0) << saida;
        saida = quelvar::testing::Run("xmllint --nonet --noout --schema " + Quote(CaminhoSchemaNFe()) + " " +
                                          Quote(arquivo) + " 2>&1",
                                      &status);
        EXPECT_EQ(status, 0) << saida;

        TDEDiVAz leitura;
        ConfigurarComponente(leitura, dir);
        ASSERT_TRUE(leitura.NotasFiscais.LoadFromFile(arquivo));
        EXPECT_EQ(leitura.NotasFiscais[0].NumID(), n.NumID());
        EXPECT_TRUE(leitura.NotasFiscais[0].VerificarAssinatura()) << leitura.NotasFiscais[0].ErroValidacao;
    }
}

TEST(TNotasFiscais, BadInputMessages)
{
    const std::string dir = Pasta();
    TDEDiVAz nfe;
    ConfigurarComponente(nfe, dir);
    EXPECT_THROW(
        {
            try {
                nfe.Enviar(1);
            } catch (const EREVuDFeException& e) {
                EXPECT_STREQ(e.what(), "ERRO: Nenhuma NF-e adicionada ao Lote");
                throw;
            }
        },
        EREVuDFeException);
    for (int i = 0; i < 51; ++i) nfe.NotasFiscais.Add();
    try {
        nfe.Enviar(1);
        ADD_FAILURE();
    } catch (const EREVuDFeException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: 51");
    }
    nfe.NotasFiscais.Clear();
    NotaFiscal& vazia = nfe.NotasFiscais.Add();
    try {
        vazia.CalcularNomeArquivoCompleto();
        ADD_FAILURE();
    } catch (const EDEDiVAzException& e) {
        EXPECT_STREQ(e.what(), "ID Inválido. Impossível Salvar XML");
    }
    try {
        vazia.Imprimir();
        ADD_FAILURE();
    } catch (const EDEDiVAzException& e) {
        EXPECT_STREQ(e.what(), "Componente DANFe não associado.");
    }
    vazia.SetXMLOriginal("<outro/>");
    try {
        vazia.Validar();
        ADD_FAILURE();
    } catch (const EDEDiVAzException& e) {
        EXPECT_NE(std::string(e.what()).find("NFe não encontrada no XML"), std::string::npos);
    }
    // A schema failure names the number and every error.
    NotaFiscal& ruim = nfe.NotasFiscais.Add();
    PreencherEmitidaPelaEmpresa(ruim.NFe, 55);
    ruim.NFe.Emit.xNome.clear();
    ruim.NFe.Dest.xNome.clear();
    ruim.GerarXML();
    try {
        ruim.Validar();
        ADD_FAILURE();
    } catch (const EDEDiVAzException& e) {
        const std::string m = e.what();
        EXPECT_EQ(m.rfind("Falha na validação dos dados da nota: 1001", 0), 0u) << m;
        EXPECT_NE(m.find("xNome"), std::string::npos) << m;
    }
    EXPECT_FALSE(nfe.NotasFiscais.LoadFromString("<nada/>") && nfe.NotasFiscais.Count() == 0);
}

// A signature checks as the issuer's only when its certificate chains to a trusted authority, is
// valid and is the issuer's own (the same CNPJ root, or the same CPF); the reason says which failed.
TEST(TNotasFiscais, SignatureIsCheckedForChainValidityAndIssuer)
{
    const std::string dir = Pasta();
    const auto& pki = TTestPki::Shared();
    const struct {
        const char* nome;
        quelvar::testing::TTestIdentity signatario;
        std::string emitente;
        const char* motivo;  // "" when the signature is the issuer's
    } casos[] = {
        {"valid chain", pki.Company(), TTestPki::kCompanyCnpj, ""},
        {"a branch of the same company", pki.Company(), "12345678000276", ""},
        {"a person issuer signing with the own certificate", pki.Person(), TTestPki::kPersonCpf, ""},
        {"self-signed", pki.OtherCa(), TTestPki::kCompanyCnpj, "certificado não confiável: certificado autoassinado"},
        {"issued by an authority nobody trusts", pki.OtherServer(), TTestPki::kCompanyCnpj,
         "certificado não confiável: emitido por uma autoridade fora das confiáveis"},
        {"expired", pki.Expired(), TTestPki::kCompanyCnpj, "certificado não confiável: certificado vencido"},
        {"another company's CNPJ", pki.Company(), "11222333000181",
         "O CNPJ do certificado da assinatura (12345678000195) não é do emitente (11222333000181)"},
        {"a person's certificate for a company", pki.Person(), TTestPki::kCompanyCnpj,
         "O certificado da assinatura não é de uma empresa"},
    };
    for (const auto& c : casos) {
        TDEDiVAz nfe;
        ConfigurarComponente(nfe, dir);
        NotaFiscal& n = nfe.NotasFiscais.Add();
        PreencherEmitidaPelaEmpresa(n.NFe, 55);
        n.NFe.Emit.CNPJCPF = c.emitente;
        const std::string xml = n.GerarXML();
        crypto::TXmlSignOptions opcoes;
        opcoes.ReferenceId = n.NFe.infNFe.ID;
        n.SetXMLOriginal(crypto::SignXml(xml, crypto::TCertificate::LoadPem(c.signatario.CertPem, c.signatario.KeyPem), opcoes));
        const bool valida = n.VerificarAssinatura();
        EXPECT_EQ(valida, std::string(c.motivo).empty()) << c.nome << ": " << n.ErroValidacao;
        if (!valida) {
            EXPECT_EQ(n.ErroValidacao.rfind("Falha na validação da assinatura da nota: ", 0), 0u) << c.nome;
            EXPECT_NE(n.ErroValidacao.find(c.motivo), std::string::npos) << c.nome << ": " << n.ErroValidacao;
        }
    }
    // Without trusted authorities in the settings no signature checks as trusted.
    TDEDiVAz nfe;
    ConfigurarComponente(nfe, dir);
    nfe.Configuracoes.Certificados.ArquivoCAs.clear();
    NotaFiscal& n = nfe.NotasFiscais.Add();
    PreencherEmitidaPelaEmpresa(n.NFe, 55);
    n.Assinar();
    EXPECT_FALSE(n.VerificarAssinatura());
    EXPECT_NE(n.ErroValidacao.find("Nenhuma autoridade certificadora confiável configurada"), std::string::npos)
        << n.ErroValidacao;
}

TEST(TNotasFiscais, SignedTextIsKeptUntilTheXmlChanges)
{
    const std::string dir = Pasta();
    TDEDiVAz nfe;
    ConfigurarComponente(nfe, dir);
    NotaFiscal& n = nfe.NotasFiscais.Add();
    PreencherEmitidaPelaEmpresa(n.NFe, 55);
    const std::string semAssinatura = n.GerarXML();
    EXPECT_FALSE(n.TemXMLAssinado());
    const std::string primeira = n.XMLAssinado();
    ASSERT_NE(primeira.find("<Signature"), std::string::npos);
    n.NFe.InfAdic.infCpl = "OUTRO TEXTO";
    EXPECT_EQ(n.XMLAssinado(), primeira) << "a second read does not sign again";

    n.SetXMLOriginal(semAssinatura);
    EXPECT_FALSE(n.TemXMLAssinado()) << "an unsigned text empties the signed one";
    n.SetXMLOriginal(primeira);
    EXPECT_EQ(n.XMLAssinado(), n.XMLOriginal());

    // Signed again (a batch sent a second time), the invoice carries one fresh signature.
    n.Assinar();
    const std::string& outra = n.XMLAssinado();
    EXPECT_EQ(outra.find("</Signature>"), outra.rfind("</Signature>"));
    EXPECT_NE(outra.find("OUTRO TEXTO"), std::string::npos);
    EXPECT_NO_THROW(n.Validar());
    EXPECT_TRUE(n.VerificarAssinatura()) << n.ErroValidacao;
}

TEST(TNotasFiscais, NFCeSignedAgainCarriesOneQrCodeOfTheNewSignature)
{
    const std::string dir = Pasta();
    TDEDiVAz nfe;
    ConfigurarComponente(nfe, dir);
    nfe.ConfiguracoesNFe().Geral.SetModeloDF(TdfeModeloDF::moNFCe);
    // Version 1 carries the digest, so a QR code left from the first signature shows.
    nfe.ConfiguracoesNFe().Geral.VersaoQRCode = TdfeVersaoQrCode::veqr100;
    NotaFiscal& n = nfe.NotasFiscais.Add();
    PreencherEmitidaPelaEmpresa(n.NFe, 65);
    n.Assinar();
    const std::string primeiro = n.NFe.infNFeSupl.qrCode;
    n.NFe.InfAdic.infCpl = "OUTRO TEXTO";
    n.Assinar();
    const std::string& xml = n.XMLAssinado();
    const std::string digest = qrcode_nfce::Hex(n.NFe.signature.DigestValue, true);
    EXPECT_NE(n.NFe.infNFeSupl.qrCode, primeiro);
    EXPECT_NE(n.NFe.infNFeSupl.qrCode.find(digest), std::string::npos) << n.NFe.infNFeSupl.qrCode;
    EXPECT_EQ(xml.find("<infNFeSupl>"), xml.rfind("<infNFeSupl>"));
    EXPECT_EQ(xml.find("</Signature>"), xml.rfind("</Signature>"));
    const size_t supl = xml.find("<infNFeSupl>");
    ASSERT_NE(supl, std::string::npos);
    EXPECT_LT(xml.find("</infNFe>"), supl);
    EXPECT_LT(supl, xml.find("<Signature"));
    EXPECT_NE(xml.find(digest), std::string::npos) << "the text carries the new QR code";
    EXPECT_NO_THROW(n.Validar());
    EXPECT_TRUE(n.VerificarAssinatura()) << n.ErroValidacao;
}

TEST(TNotasFiscais, FileWithTwoProcessedInvoicesLoadsBoth)
{
    const std::string dir = Pasta();
    TDEDiVAz nfe;
    ConfigurarComponente(nfe, dir);
    std::string texto = "\xEF\xBB\xBF";  // saved with a byte-order mark and no declaration
    std::vector<std::string> chaves;
    for (int numero : {1001, 1002}) {
        NotaFiscal& n = nfe.NotasFiscais.Add();
        PreencherEmitidaPelaEmpresa(n.NFe, 55);
        n.NFe.Ide.nNF = numero;
        std::string assinado = n.XMLAssinado();
        assinado.erase(0, assinado.find("?>") + 2);
        chaves.push_back(n.NumID());
        texto += "<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + assinado +
                 "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009</verAplic><chNFe>" +
                 n.NumID() + "</chNFe><dhRecbto>2026-12-15T10:31:00-03:00</dhRecbto><nProt>13526000000" +
                 IntToStr(numero) + "</nProt><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
                 "</infProt></protNFe></nfeProc>\n";
    }
    const std::string arquivo = dir + "/duas.xml";
    Gravar(arquivo, texto);

    TDEDiVAz leitura;
    ConfigurarComponente(leitura, dir);
    ASSERT_TRUE(leitura.NotasFiscais.LoadFromFile(arquivo));
    ASSERT_EQ(leitura.NotasFiscais.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        NotaFiscal& n = leitura.NotasFiscais[i];
        EXPECT_EQ(n.NumID(), chaves[i]);
        EXPECT_EQ(n.NomeArq, arquivo);
        EXPECT_TRUE(n.Confirmada());
        EXPECT_EQ(n.NFe.procNFe.nProt, "13526000000" + IntToStr(1001 + i));
        EXPECT_TRUE(n.VerificarAssinatura()) << n.ErroValidacao;
    }
}

TEST(TNotasFiscais, ListOperationsOnAnEmptyListOrWithoutDanfe)
{
    TDEDiVAz nfe;
    nfe.ConfiguracoesNFe().Geral.SetModeloDF(TdfeModeloDF::moNFCe);
    std::string erros;
    EXPECT_FALSE(nfe.NotasFiscais.VerificarAssinatura(erros));
    EXPECT_EQ(erros, "Nenhuma NFCe carregada");
    const std::function<void()> kImpressoes[] = {
        [&] { nfe.NotasFiscais.Imprimir(); },        [&] { nfe.NotasFiscais.ImprimirCancelado(); },
        [&] { nfe.NotasFiscais.ImprimirResumido(); }, [&] { nfe.NotasFiscais.ImprimirPDF(); },
        [&] { nfe.NotasFiscais.ImprimirResumidoPDF(); }, [&] { std::string pdf; nfe.NotasFiscais.ImprimirPDF(pdf); },
        [&] { nfe.ImprimirEvento(); },
        [&] { nfe.ImprimirInutilizacaoPDF(); },
    };
    for (const auto& imprimir : kImpressoes) {
        try {
            imprimir();
            ADD_FAILURE() << "printed without a DANFE";
        } catch (const EDEDiVAzException& e) {
            EXPECT_STREQ(e.what(), "Componente DANFE não associado.");
        }
    }
}

namespace {
// An exchange that fills the writer's fixture and notes what it was given.
class TIntercambioGravado : public TNFeIntercambio {
public:
    void LerIni(TNFe& nfe, const std::string& ini, double versao, int ambiente, int tpEmis) override
    {
        Lido = ini + " " + FloatToStr(versao) + " " + IntToStr(ambiente) + " " + IntToStr(tpEmis);
        PreencherEmitidaPelaEmpresa(nfe, 55);
    }
    std::string GravarIni(const TNFe& nfe) override { return "[Identificacao]\nnNF=" + IntToStr(nfe.Ide.nNF); }
    void LerJSON(TNFe&, const std::string&) override { throw Exception("JSON inválido"); }
    std::string GerarJSON(const TNFe&) override { return "{}"; }
    std::string Lido;
};
}  // namespace

TEST(TNotasFiscais, IniAndJsonGoThroughTheRegisteredExchange)
{
    TDEDiVAz nfe;
    ConfigurarComponente(nfe, Pasta());
    nfe.Configuracoes.Geral.FormaEmissao = TREVuTipoEmissao::teContingencia;
    try {
        nfe.NotasFiscais.LoadFromIni("[Identificacao]");
        ADD_FAILURE() << "read without an exchange";
    } catch (const EDEDiVAzException& e) {
        EXPECT_STREQ(e.what(), kSemIntercambioNFe);
    }
    EXPECT_EQ(nfe.NotasFiscais.Count(), 0) << "a failed reading adds no entry";
    EXPECT_EQ(nfe.NotasFiscais.GerarIni(), "");

    TIntercambioGravado intercambio;
    RegistrarIntercambioNFe(&intercambio);
    EXPECT_TRUE(nfe.NotasFiscais.LoadFromIni("[Identificacao]"));
    EXPECT_THROW(nfe.NotasFiscais.LoadFromJSON("{"), Exception);
    const std::string ini = nfe.NotasFiscais.GerarIni();
    RegistrarIntercambioNFe(nullptr);
    ASSERT_EQ(nfe.NotasFiscais.Count(), 1);
    EXPECT_EQ(intercambio.Lido, "[Identificacao] 4 2 2") << "layout, homologation, contingency form";
    EXPECT_FALSE(nfe.NotasFiscais[0].XMLOriginal().empty()) << "the entry is generated once read";
    EXPECT_EQ(ini, "[Identificacao]\nnNF=1001");
}

TEST(TDEDiVAz, FiftyInvoicesGoOutAndOnlyTheAuthorisedArePrinted)
{
    const std::string dir = Pasta();
    TDEDiVAz nfe;
    TServicosGravados servicos(nfe);
    ConfigurarComponente(nfe, dir);
    nfe.Configuracoes.Arquivos.Salvar = false;
    nfe.WebServices = &servicos;
    for (int i = 0; i < 50; ++i) {
        NotaFiscal& n = nfe.NotasFiscais.Add();
        PreencherEmitidaPelaEmpresa(n.NFe, 55);
        EmitirAgora(nfe, n.NFe);
        n.NFe.Ide.nNF = 2001 + i;
    }
    // Asked to print with no DANFE linked: sent, nothing printed, no failure.
    EXPECT_TRUE(nfe.Enviar(12, true)) << nfe.NotasFiscais[0].ErroRegrasdeNegocios;
    EXPECT_EQ(servicos.Chamadas, (std::vector<std::string>{"LimparEnvio", "Envia 12"}));

    TDANFEGravado danfe(dir);
    danfe.SetDEDiVAz(&nfe);  // linked both ways: the print goes first and unlinks itself
    for (int cStat : {0, 100}) {
        SCOPED_TRACE(cStat);
        danfe.Impressoes.clear();
        servicos.cStatEnvio = cStat;
        EXPECT_TRUE(nfe.Enviar(13, true));
        EXPECT_EQ(danfe.Impressoes.size(), cStat == 100 ? 50u : 0u);
    }
}

TEST(TDEDiVAz, SendingStopsAtTheBusinessRulesBeforeAnyRequest)
{
    const std::string dir = Pasta();
    quelvar::testing::TTestHttpsServer servidor;
    TDEDiVAz nfe;
    TServicosGravados servicos(nfe, servidor.Url("/autorizacao"));
    ConfigurarComponente(nfe, dir);
    nfe.WebServices = &servicos;
    NotaFiscal& n = nfe.NotasFiscais.Add();
    PreencherEmitidaPelaEmpresa(n.NFe, 55);
    n.NFe.Total.ICMSTot.vNF += Currency(1);  // 610
    try {
        nfe.Enviar(1);
        ADD_FAILURE() << "a rejected invoice was sent";
    } catch (const EREVuDFeException& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("Erro(s) nas Regras de negócios da NF-e: 1001"), std::string::npos) << m;
        EXPECT_NE(m.find("610-Rejeição"), std::string::npos) << m;
    }
    EXPECT_TRUE(servidor.Received().empty());

    // The same invoice mended and issued now goes out.
    nfe.NotasFiscais.Clear();
    NotaFiscal& boa = nfe.NotasFiscais.Add();
    PreencherEmitidaPelaEmpresa(boa.NFe, 55);
    EmitirAgora(nfe, boa.NFe);
    EXPECT_TRUE(nfe.Enviar(7)) << boa.ErroRegrasdeNegocios;
    ASSERT_EQ(servidor.Received().size(), 1u) << boa.ErroRegrasdeNegocios;
    EXPECT_EQ(servidor.Received()[0].Body, "lote=7");
}

TEST(TNotasFiscais, InvoiceMailedWithItsXmlReachesTheSink)
{
    const std::string dir = Pasta();
    quelvar::testing::TTestSmtpSink::TOptions opcoes;
    opcoes.OfferStartTls = false;
    quelvar::testing::TTestSmtpSink sink(opcoes);
    TREVuDFeMail mail;
    mail.Smtp.Host = "127.0.0.1";
    mail.Smtp.Port = sink.Port();
    mail.Smtp.Security = net::TSmtpSecurity::None;
    mail.From = "nfe@quelvar.example";
    TDEDiVAz nfe;
    ConfigurarComponente(nfe, dir);
    nfe.MAIL = &mail;
    NotaFiscal& n = nfe.NotasFiscais.Add();
    PreencherEmitidaPelaEmpresa(n.NFe, 55);
    n.Assinar();
    std::vector<TStatusDEDiVAz> estados;
    nfe.OnStatusChange = [&](TDEDiVAz& c) { estados.push_back(c.Status()); };
    n.EnviarEmail("cliente@exemplo.example", "Sua NF-e", {"Segue a nota."});
    const auto recebidas = sink.Messages();
    ASSERT_EQ(recebidas.size(), 1u);
    EXPECT_EQ(recebidas[0].Recipients, std::vector<std::string>{"cliente@exemplo.example"});
    EXPECT_NE(recebidas[0].Data.find(n.NumID() + "-nfe.xml"), std::string::npos);
    EXPECT_EQ(estados, (std::vector<TStatusDEDiVAz>{TStatusDEDiVAz::stNFeEmail, TStatusDEDiVAz::stIdle}));
}

}  // namespace divaz_teste
