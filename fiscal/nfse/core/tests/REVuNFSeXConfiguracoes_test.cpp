#include "fiscal/nfse/core/REVuNFSeXConfiguracoes.h"

#include "fiscal/nfse/core/REVuNFSeX.h"
#include "fiscal/nfse/core/REVuNFSeXClass.h"
#include "fiscal/nfse/core/REVuNFSeXServicos.h"
#include "fiscal/nfse/core/tests/NFSeXTestSupport.h"

#include "fiscal/common/dfe/dfeConversao.h"
#include "fiscal/common/tests/DFeTestSupport.h"
#include "platform/crypto/SecretStore.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nfse_configuracoes_teste {

namespace {

using namespace nfse;
using nfse_teste::FabricaTeste;
using nfse_teste::TProvedorTeste;
using nfse_teste::UsarTabela;

std::string Pasta() { return quelvar::testing::PastaDoTeste("REVuNFSeXConfiguracoes"); }

// The executable's folder moved to a test folder while a case runs.
class TPastaDoPrograma {
public:
    explicit TPastaDoPrograma(const std::string& dir) { SetExecutableDir(dir); }
    ~TPastaDoPrograma() { SetExecutableDir(""); }
};

// A small services table with one municipality per resolution rule.
const std::vector<std::string> kTabela = {
    "; comment lines and blank lines are no keys",
    "",
    "[PadraoNacional]",
    "Versao=1.00",
    "ProRecepcionar=https://sefin/nfse",
    "[Betha]",
    "Versao=1.01",
    "Params=APIPropria:|ServicosPadraoNacional:ObterDANFSE",
    "[EL]",
    "Versao=2.04",
    "[3550308]",
    "Nome=Sao Paulo",
    "UF=SP",
    "Provedor=ISSSaoPaulo",
    "Versao=***",
    "[4106902]",
    "Nome=Curitiba",
    "UF=PR",
    "Provedor=Betha",
    "[4205407]",
    "Nome=Florianopolis",
    "UF=SC",
    "Provedor=Betha",
    "Versao=2.04",
    "[4314902]",
    "Nome=Porto Alegre",
    "UF=RS",
    "Provedor=Betha",
    "Params=*",
    "[1100015]",
    "Nome=Alta Floresta D'Oeste",
    "UF=RO",
    "Provedor=",
    "[2800308]",
    "Nome=Aracaju",
    "UF=SE",
    "Provedor= EL",
    "[1302603]",
    "Nome=Manaus",
    "UF=AM",
    "Provedor=Primax",
    "Versao=1.01",
    "[1501402]",
    "Nome=Belem",
    "UF=PA",
    "Provedor=Desconhecido",
    "[4106902]",
    "Nome=Segunda Curitiba",
};

// The resolution of each municipality of the table: name, state, provider, version and own API,
// or the message it fails with (what it resolved before failing stays set, and no provider is made).
TEST(NFSeXConfiguracoes, ResolvesTheMunicipalityInTheServicesTable)
{
    const std::string dir = Pasta();
    const std::string semProvedor = "CodIBGE/Município: [1100015/Alta Floresta D'Oeste] não está associado a nenhum Provedor.";
    struct Caso {
        int Codigo;
        TLayoutNFSe Layout;
        const char* xMunicipio;
        const char* xUF;
        const char* xProvedor;
        TnfseProvedor Provedor;
        TVersaoNFSe Versao;  // ve203 before: "***" keeps it
        bool APIPropria;
        std::string Erro;
    };
    using L = TLayoutNFSe;
    using P = TnfseProvedor;
    using V = TVersaoNFSe;
    const Caso casos[] = {
        {3550308, L::lnfsProvedor, "Sao Paulo", "SP", "ISSSaoPaulo", P::proISSSaoPaulo, V::ve203, false, ""},
        {4106902, L::lnfsProvedor, "Curitiba", "PR", "Betha", P::proBetha, V::ve101, true, ""},
        {4205407, L::lnfsProvedor, "Florianopolis", "SC", "Betha", P::proBetha, V::ve204, false, ""},
        {4314902, L::lnfsProvedor, "Porto Alegre", "RS", "Betha", P::proBetha, V::ve101, false, ""},
        {2800308, L::lnfsProvedor, "Aracaju", "SE", "EL", P::proEL, V::ve204, false, ""},
        {1302603, L::lnfsProvedor, "Manaus", "AM", "Primax", P::proPriMax, V::ve101, false, ""},
        {1100015, L::lnfsProvedor, "Alta Floresta D'Oeste", "RO", "", P::proNenhum, V::ve100, false, semProvedor},
        {1100015, L::lnfsPadraoNacionalv1, "Alta Floresta D'Oeste", "RO", "PadraoNacional", P::proPadraoNacional,
         V::ve100, false, ""},
        {4205407, L::lnfsPadraoNacionalv101, "Florianopolis", "SC", "PadraoNacional", P::proPadraoNacional, V::ve101,
         false, ""},
        {4106902, L::lnfsPadraoNacionalv101, "Curitiba", "PR", "PadraoNacional", P::proPadraoNacional, V::ve101, true,
         ""},
        {1501402, L::lnfsProvedor, "Belem", "PA", "Desconhecido", P::proNenhum, V::ve100, false,
         "Código do Município [1501402] não Encontrado."},
        {9999999, L::lnfsProvedor, "", "", "", P::proNenhum, V::ve100, false,
         "Código do Município [9999999] não Encontrado."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.Codigo) + " layout " + std::to_string(int(c.Layout)));
        TREVuNFSeX nfse;
        nfse.FabricaProvedor = FabricaTeste;
        UsarTabela(nfse, dir, kTabela);
        TGeralConfNFSe& g = nfse.ConfiguracoesNFSe().Geral;
        g.SetVersao(V::ve203);
        g.LayoutNFSe = c.Layout;
        std::string erro;
        try {
            g.SetCodigoMunicipio(c.Codigo);
        } catch (const EREVuNFSeException& e) {
            erro = e.Message();
        }
        EXPECT_EQ(erro, c.Erro);
        EXPECT_EQ(g.xMunicipio(), c.xMunicipio);
        EXPECT_EQ(g.xUF(), c.xUF);
        EXPECT_EQ(g.xProvedor(), c.xProvedor);
        EXPECT_EQ(g.Provedor, c.Provedor);
        EXPECT_EQ(g.Versao(), c.Versao);
        EXPECT_EQ(g.APIPropria(), c.APIPropria);
        EXPECT_EQ(nfse.Provider() != nullptr, c.Erro.empty());
        if (nfse.Provider() != nullptr) {
            EXPECT_EQ(nfse.Provider()->ConfigGeral().Versao, c.Versao);
        }
    }
}

// Without a component the settings resolve nothing; 0 is only stored.
TEST(NFSeXConfiguracoes, WithoutComponentOrCodeNothingIsResolved)
{
    TConfiguracoes base(kSessaoIniNFSe);
    TConfiguracoesNFSe cfg(base);
    cfg.Geral.SetCodigoMunicipio(3550308);
    EXPECT_EQ(cfg.Geral.CodigoMunicipio(), 3550308);
    EXPECT_EQ(cfg.Geral.xMunicipio(), "");
    EXPECT_EQ(base.WebServices.ResourceName, "REVuNFSeXServicos");

    TREVuNFSeX nfse;
    nfse.ConfiguracoesNFSe().Geral.SetCodigoMunicipio(0);
    EXPECT_TRUE(nfse.Configuracoes.WebServices.Params.empty());
}

// The built-in table knows every municipality of the IBGE list, with its name and state; under
// the national layout each resolves to the national standard, under the provider's layout none
// has a provider yet.
TEST(NFSeXConfiguracoes, BuiltInTableResolvesEveryIbgeMunicipality)
{
    const std::string dir = Pasta();
    TPastaDoPrograma programa(dir);  // no REVuNFSeXServicos.ini beside it
    std::ifstream csv(QUELVAR_IBGE_MUNICIPIOS);
    ASSERT_TRUE(csv) << QUELVAR_IBGE_MUNICIPIOS;
    TREVuNFSeX nfse;
    TGeralConfNFSe& g = nfse.ConfiguracoesNFSe().Geral;
    g.LayoutNFSe = TLayoutNFSe::lnfsPadraoNacionalv1;
    int municipios = 0;
    std::string linha;
    std::getline(csv, linha);  // the column names
    while (std::getline(csv, linha)) {
        const std::vector<std::string> campos = SplitString(linha, ',');
        ASSERT_GE(campos.size(), 6u) << linha;
        SCOPED_TRACE(linha);
        g.SetCodigoMunicipio(std::stoi(campos[0]));
        ASSERT_EQ(g.xMunicipio(), campos[1]);
        ASSERT_EQ(g.xUF(), CUFtoUF(std::stoi(campos[5])));
        ASSERT_EQ(g.Provedor, TnfseProvedor::proPadraoNacional);
        ++municipios;
    }
    EXPECT_EQ(municipios, 5571);  // the list as shipped: every code of the IBGE's table
    EXPECT_EQ(g.PIniParams().ReadString("PadraoNacional", "ProRecepcionar", ""),
              "https://sefin.nfse.gov.br/SefinNacional/nfse");

    g.LayoutNFSe = TLayoutNFSe::lnfsProvedor;
    try {
        g.SetCodigoMunicipio(3550308);
        ADD_FAILURE() << "resolveu sem provedor";
    } catch (const EREVuNFSeException& e) {
        EXPECT_EQ(e.Message(), "CodIBGE/Município: [3550308/São Paulo] não está associado a nenhum Provedor.");
    }
}

// The table's file is ANSI text: its bytes are read as Windows-1252, also when every byte of the
// file would pass for UTF-8; the lines kept in WebServices.Params are UTF-8.
TEST(NFSeXConfiguracoes, ServicesTableFileIsReadAsWindows1252)
{
    const std::string dir = Pasta();
    const struct {
        const char* Nome;  // bytes of the file
        const char* Lido;
    } casos[] = {
        {"S\xE3o Jos\xE9 dos Campos", "São José dos Campos"},
        {"Concei\xC3\xA7\xC3\xA3o", "ConceiÃ§Ã£o"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Lido);
        TREVuNFSeX nfse;
        UsarTabela(nfse, dir, {"[3549904]", std::string("Nome=") + c.Nome, "UF=SP", "Provedor="});
        TGeralConfNFSe& g = nfse.ConfiguracoesNFSe().Geral;
        g.LayoutNFSe = TLayoutNFSe::lnfsPadraoNacionalv1;
        g.SetCodigoMunicipio(3549904);
        EXPECT_EQ(g.xMunicipio(), c.Lido);
        ASSERT_GE(nfse.Configuracoes.WebServices.Params.size(), 2u);
        EXPECT_EQ(nfse.Configuracoes.WebServices.Params[1], std::string("Nome=") + c.Lido);
    }
}

// The version setter asks the component's provider: a version it does not support becomes ve100,
// and the provider is told the result. The provider's flags reach the settings.
TEST(NFSeXConfiguracoes, VersionSetterAndProviderFlags)
{
    const std::string dir = Pasta();
    TREVuNFSeX nfse;
    nfse.FabricaProvedor = [](TREVuNFSeX& dono) {
        auto p = std::make_unique<TProvedorTeste>(dono);
        p->Versoes = {TVersaoNFSe::ve100, TVersaoNFSe::ve202};
        p->DefinirPadroes();
        p->ConfigGeral().Autenticacao.RequerLogin = true;
        p->ConfigGeral().ServicosDisponibilizados.TestarEnvio = true;
        p->ConfigGeral().ServicosDisponibilizados.ObterDANFSE = true;
        p->ConfigGeral().Particularidades.AtendeReformaTributaria = true;
        p->ConfigGeral().Layout = TLayout::loProprio;
        return std::unique_ptr<IREVuNFSeXProvider>(std::move(p));
    };
    UsarTabela(nfse, dir, kTabela);
    TConfiguracoesNFSe& cfg = nfse.ConfiguracoesNFSe();
    cfg.Arquivos.SetTabServicosExt(true);
    cfg.Geral.SetCodigoMunicipio(4106902);
    auto& p = dynamic_cast<TProvedorTeste&>(*nfse.Provider());
    EXPECT_TRUE(p.ConfigGeral().TabServicosExt);
    EXPECT_TRUE(cfg.Geral.Autenticacao.RequerCertificado && cfg.Geral.Autenticacao.RequerLogin);
    EXPECT_TRUE(cfg.Geral.ServicosDisponibilizados.TestarEnvio);
    EXPECT_TRUE(cfg.Geral.Particularidades.AtendeReformaTributaria);
    EXPECT_EQ(cfg.Geral.Layout(), TLayout::loProprio);

    const struct {
        TVersaoNFSe Pedida, Resultado;
    } casos[] = {{TVersaoNFSe::ve202, TVersaoNFSe::ve202}, {TVersaoNFSe::ve204, TVersaoNFSe::ve100}};
    for (const auto& c : casos) {
        cfg.Geral.SetVersao(c.Pedida);
        EXPECT_EQ(cfg.Geral.Versao(), c.Resultado);
        EXPECT_EQ(p.Alteracoes.back(), c.Resultado);
        EXPECT_EQ(p.ConfigGeral().Versao, c.Resultado);
    }
    cfg.Arquivos.SetTabServicosExt(false);
    EXPECT_FALSE(p.ConfigGeral().TabServicosExt);
}

void Preencher(TConfiguracoesNFSe& cfg)
{
    TGeralConfNFSe& g = cfg.Geral;
    g.LayoutNFSe = TLayoutNFSe::lnfsPadraoNacionalv101;
    g.CNPJPrefeitura = "04.092.706/0001-81";
    g.ConsultaLoteAposEnvio = false;
    g.ConsultaAposCancelar = false;
    g.MontarPathSchema = false;
    g.Assinaturas = TAssinaturas::taNaoAssinar;
    g.FormatoDiscriminacao = TFormatoDiscriminacao::fdJson;
    g.GerarTodasSecoes = true;
    g.Documentar = true;
    TEmitenteConfNFSe& e = g.Emitente;
    e = {"11222333000181", "12345", "IMOB-9", "Oficina Ltda", "usuario", "s3nh@", "frase secreta", "chave-acesso",
         "chave-autoriz", {}};
    e.DadosEmitente = {"Oficina", "ISENTO", "Rua A", "10", "76940000", "Centro", "sala 2", "Alta Floresta D'Oeste",
                       "RO", "1100015", "6933334444", "a@b.com"};
    TArquivosConfNFSe& a = cfg.Arquivos;
    a.EmissaoPathNFSe = true;
    a.PathGer = "/tmp/ger";
    a.PathRPS = "/tmp/rps";
    a.PathNFSe = "/tmp/nfse";
    a.PathCan = "/tmp/can";
    a.NomeLongoNFSe = true;
    a.SetTabServicosExt(true);
    g.SetCodigoMunicipio(1100015);
}

// The settings written to INI read back equal, a national layout for a municipality without
// provider included; the four credentials are not in the file in the clear.
TEST(NFSeXConfiguracoes, SettingsWrittenToIniReadBackEqual)
{
    const std::string dir = Pasta();
    crypto::TSecretStore cofre(dir + "/chave.key");
    TREVuNFSeX origem(&cofre);
    UsarTabela(origem, dir, kTabela);
    TConfiguracoesNFSe& o = origem.ConfiguracoesNFSe();
    Preencher(o);
    TMemIniFile ini(dir + "/nfse.ini");
    o.GravarIni(ini);
    const std::string texto = ini.ToText();
    for (const char* segredo : {"s3nh@", "frase secreta", "chave-acesso", "chave-autoriz"})
        EXPECT_EQ(texto.find(segredo), std::string::npos) << segredo;
    for (const char* chave : {"Emitente.WSSenha", "Emitente.WSFraseSecr", "Emitente.WSChaveAcesso",
                              "Emitente.WSChaveAutoriz"})
        EXPECT_TRUE(crypto::TSecretStore::IsEncrypted(ini.ReadString("NFSe", chave, ""))) << chave;
    EXPECT_EQ(ini.ReadString("NFSe", "Emitente.WSUser", ""), "usuario");
    EXPECT_EQ(ini.ReadInteger("NFSe", "LayoutNFSe", -1), 2);

    TREVuNFSeX destino(&cofre);
    UsarTabela(destino, dir, kTabela);
    TConfiguracoesNFSe& d = destino.ConfiguracoesNFSe();
    d.LerIni(ini);
    EXPECT_EQ(d.Geral.Emitente, o.Geral.Emitente);
    EXPECT_EQ(d.Geral.CodigoMunicipio(), 1100015);
    EXPECT_EQ(d.Geral.LayoutNFSe, TLayoutNFSe::lnfsPadraoNacionalv101);
    EXPECT_EQ(d.Geral.xMunicipio(), "Alta Floresta D'Oeste");
    EXPECT_EQ(d.Geral.Provedor, TnfseProvedor::proPadraoNacional);
    EXPECT_EQ(d.Geral.Versao(), TVersaoNFSe::ve101);
    EXPECT_EQ(d.Geral.CNPJPrefeitura, o.Geral.CNPJPrefeitura);
    EXPECT_FALSE(d.Geral.ConsultaLoteAposEnvio || d.Geral.ConsultaAposCancelar || d.Geral.MontarPathSchema);
    EXPECT_EQ(d.Geral.Assinaturas, TAssinaturas::taNaoAssinar);
    EXPECT_EQ(d.Geral.FormatoDiscriminacao, TFormatoDiscriminacao::fdJson);
    EXPECT_TRUE(d.Geral.GerarTodasSecoes && d.Geral.Documentar);
    EXPECT_EQ(d.Arquivos.PathGer + d.Arquivos.PathRPS + d.Arquivos.PathNFSe + d.Arquivos.PathCan,
              "/tmp/ger/tmp/rps/tmp/nfse/tmp/can");
    EXPECT_TRUE(d.Arquivos.EmissaoPathNFSe && d.Arquivos.NomeLongoNFSe && d.Arquivos.TabServicosExt());

    // Assign gives the same, the resolution running last on what was copied.
    TREVuNFSeX copia(&cofre);
    UsarTabela(copia, dir, kTabela);
    copia.ConfiguracoesNFSe().Assign(o);
    EXPECT_EQ(copia.ConfiguracoesNFSe().Geral.Provedor, TnfseProvedor::proPadraoNacional);
    EXPECT_EQ(copia.ConfiguracoesNFSe().Geral.Emitente, o.Geral.Emitente);
}

// A credential an older program wrote in the clear is read as it stands and stored encrypted at the
// next save; without a secret store no credential is written at all.
TEST(NFSeXConfiguracoes, PlainCredentialIsReadAndStoredEncrypted)
{
    const std::string dir = Pasta();
    crypto::TSecretStore cofre(dir + "/chave.key");
    TMemIniFile antigo(dir + "/antigo.ini");
    antigo.WriteString("NFSe", "Emitente.WSSenha", "senha-antiga");
    antigo.WriteString("NFSe", "Emitente.WSChaveAcesso", "token-antigo");
    TREVuNFSeX nfse(&cofre);
    TConfiguracoesNFSe& cfg = nfse.ConfiguracoesNFSe();
    cfg.LerIni(antigo);
    EXPECT_EQ(cfg.Geral.Emitente.WSSenha, "senha-antiga");
    EXPECT_EQ(cfg.Geral.Emitente.WSChaveAcesso, "token-antigo");
    TMemIniFile novo(dir + "/novo.ini");
    cfg.GravarIni(novo);
    EXPECT_EQ(novo.ToText().find("antiga"), std::string::npos);
    EXPECT_EQ(cofre.Decrypt(novo.ReadString("NFSe", "Emitente.WSSenha", "")), "senha-antiga");

    TREVuNFSeX semCofre;
    semCofre.ConfiguracoesNFSe().Geral.Emitente.WSSenha = "x";
    TMemIniFile sem(dir + "/sem.ini");
    semCofre.ConfiguracoesNFSe().GravarIni(sem);
    EXPECT_EQ(sem.ReadString("NFSe", "Emitente.WSSenha", "ausente"), "");
}

// The folders: with their own folder set, the base rule on it; empty, the general folder with the
// literal, created on disk.
TEST(NFSeXConfiguracoes, FoldersFallBackOnTheGeneralFolderAndAreCreated)
{
    const std::string dir = Pasta();
    TPastaDoPrograma programa(dir);
    TREVuNFSeX nfse;
    TArquivosConfNFSe& a = nfse.ConfiguracoesNFSe().Arquivos;
    a.PathGer = dir + "/ger";
    const std::string ger = nfse.Configuracoes.Arquivos.GetPath(a.PathGer, "NFSe");
    struct Caso {
        const char* Nome;
        std::function<std::string()> Obter;
        std::string Esperada;
    };
    const Caso vazias[] = {
        {"Can", [&] { return a.GetPathCan(); }, IncludeTrailingPathDelimiter(ger) + "Can"},
        {"Recibos", [&] { return a.GetPathRPS(); }, IncludeTrailingPathDelimiter(ger) + "Recibos"},
        {"Notas", [&] { return a.GetPathNFSe(); }, IncludeTrailingPathDelimiter(ger) + "Notas"},
        {"Eventos", [&] { return a.GetPathEvento(); }, IncludeTrailingPathDelimiter(ger) + "Eventos"},
    };
    for (const auto& c : vazias) {
        SCOPED_TRACE(c.Nome);
        ASSERT_FALSE(DirectoryExists(c.Esperada));
        EXPECT_EQ(c.Obter(), c.Esperada);
        EXPECT_TRUE(DirectoryExists(c.Esperada));
    }
    a.PathCan = dir + "/canceladas";
    nfse.Configuracoes.Arquivos.AdicionarLiteral = true;
    EXPECT_EQ(a.GetPathCan(), nfse.Configuracoes.Arquivos.GetPath(a.PathCan, "Can"));
    EXPECT_EQ(a.IniTabServicos(), dir + "/TabServicos.ini");
}

// The service-list table: one section per item with its description, read as Windows-1252.
TEST(NFSeXServicos, ServiceListTableGivesDescriptionsByItem)
{
    const std::string dir = Pasta();
    const std::string arquivo = dir + "/TabServicos.ini";
    WriteFileBytes(arquivo, "[0101]\r\nDescricao=Analise e desenvolvimento de sistemas\r\n; nacionais\r\n"
                            "[010101]\r\nDescricao=An\xE1lise e desenvolvimento de sistemas\r\n");
    TMemIniFile tabela("");
    ASSERT_TRUE(CarregarTabServicos(arquivo, tabela));
    EXPECT_EQ(DescricaoTabServicos(tabela, "0101"), "Analise e desenvolvimento de sistemas");
    EXPECT_EQ(DescricaoTabServicos(tabela, "010101"), "Análise e desenvolvimento de sistemas");
    EXPECT_EQ(DescricaoTabServicos(tabela, "9999"), "");
    EXPECT_FALSE(CarregarTabServicos(dir + "/nao-existe.ini", tabela));
    EXPECT_EQ(DescricaoTabServicos(tabela, "0101"), "");
}

// The identifier of a note in file names.
TEST(NFSeXComponente, NumIdOfANote)
{
    TREVuNFSeX nfse;
    TConfiguracoesNFSe& cfg = nfse.ConfiguracoesNFSe();
    TNFSe nota;
    nota.IdentificacaoRps.Numero = "15";
    nota.IdentificacaoRps.Serie = "A";
    EXPECT_EQ(nfse.GetNumID(&nota), "15A");
    nota.Numero = "230";
    nota.SeriePrestacao = "1";
    EXPECT_EQ(nfse.GetNumID(&nota), "2301");
    nota.infNFSe.ID = "NFS35503082211222333000181000000000000023012345678";
    EXPECT_EQ(nfse.GetNumID(&nota), "2301");  // a municipal note keeps number and series
    nota.infNFSe.nNFSe = "230";
    EXPECT_EQ(nfse.GetNumID(&nota), "35503082211222333000181000000000000023012345678");
    cfg.Geral.Provedor = TnfseProvedor::proPadraoNacional;
    nota.infNFSe.nNFSe.clear();
    nota.infNFSe.ID.clear();
    cfg.Arquivos.NomeLongoNFSe = true;
    nota.Prestador.IdentificacaoPrestador.CpfCnpj = "11.222.333/0001-81";
    nota.DataEmissao = EncodeDate(2025, 3, 10);
    EXPECT_EQ(nfse.GetNumID(&nota), GerarNomeLongoNFSe(35, nota.DataEmissao, "11222333000181", 230, 56));
    try {
        nfse.GetNumID(nullptr);
        ADD_FAILURE();
    } catch (const EREVuNFSeException& e) {
        EXPECT_EQ(e.Message(), "Não foi informado o objeto TNFSe para gerar a chave!");
    }
}

}  // namespace

}  // namespace nfse_configuracoes_teste
