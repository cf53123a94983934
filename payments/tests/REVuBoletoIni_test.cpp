#include "payments/boleto/REVuBoletoIni.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"

#include "platform/crypto/SecretStore.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

const std::string kAmostra =
    "[Cedente]\n"
    "TipoPessoa=1\nNome=Padaria Sao Joao Ltda\nFantasiaCedente=Padaria SJ\nCNPJCPF=11222333000181\n"
    "Logradouro=Rua das Flores\nNumero=100\nBairro=Centro\nCidade=Porto Alegre\nCEP=90010-000\nUF=RS\n"
    "CodigoCedente=12345\nCONVENIO=998877\nCaracTitulo=1\nTipoCarteira=1\nTipoDocumento=2\nRespEmis=1\n"
    "IntegradoraBoleto=1\nPIX.Chave=11222333000181\nPIX.TipoChavePIX=3\n"
    "[Banco]\nNumero=748\nNumeroCorrespondente=756\nCNAB=0\nLocalPagamento=Pagável em qualquer banco\nOrientacoesBanco=linha um|linha dois\n"
    "CIP=004\nHomologacao=1\nPrefixArqRemessa=REM\nKeySoftwareHouse=KSH1\n"
    "[Conta]\nConta=1234\nDigitoConta=5\nAgencia=77\nDigitoAgencia=0\n"
    "[ARQUIVOS]\nLogNivel=2\nNomeArquivoLog=boleto.log\n"
    "[WEBSERVICE]\nClientID=cli-1\nClientSecret=segredo-do-cliente\nKeyUser=chave-do-usuario\nScope=cobranca\n"
    "IndicadorPix=1\nAmbiente=0\nSSLType=5\nSenha=senha-do-certificado\nArquivoPFX=empresa.pfx\n"
    "[Titulo1]\nNumeroDocumento=NF-101\nVencimento=10/01/2027\nDataDocumento=15/12/2026\n"
    "DataProcessamento=15/12/2026\nValorDocumento=1234,56\nValorDesconto=10,5\nSeuNumero=S101\n"
    "Sacado.NomeSacado=Maria Souza\nSacado.CNPJCPF=123.456.789-09\nSacado.CEP=91.000-123\nSacado.Cidade=Canoas\n"
    "OcorrenciaOriginal.TipoOcorrencia=2\nQrCode.emv=000201EMV\n"
    "[NFe1]\nChaveNFe=43261211222333000181550010000001011000001010\nNumNFe=101\nValorNFe=1234,56\n"
    "[NFe1-2]\nChaveNFe=43261211222333000181550010000001021000001020\nNumNFe=102\nValorNFe=1\n"
    "[Titulo2]\nNumeroDocumento=NF-102\nVencimento=20/01/2027\nValorDocumento=99,9\nSacado.NomeSacado=José\n";

// One field of the component state, named for a failing row.
struct TCampo {
    const char* nome;
    std::function<std::string(TREVuBoleto&)> valor;
};

std::string S(int v) { return std::to_string(v); }

const std::vector<TCampo> kCampos = {
    {"Nome", [](TREVuBoleto& b) { return b.Cedente().Nome; }},
    {"CNPJCPF", [](TREVuBoleto& b) { return b.Cedente().CNPJCPF(); }},
    {"CEP", [](TREVuBoleto& b) { return b.Cedente().CEP; }},
    {"CaracTitulo", [](TREVuBoleto& b) { return S(int(b.Cedente().CaracTitulo)); }},
    {"TipoDocumento", [](TREVuBoleto& b) { return S(int(b.Cedente().TipoDocumento)); }},
    {"ResponEmissao", [](TREVuBoleto& b) { return S(int(b.Cedente().ResponEmissao)); }},
    {"PIX", [](TREVuBoleto& b) { return b.Cedente().PIX().Chave + "/" + S(int(b.Cedente().PIX().TipoChavePIX)); }},
    {"Banco", [](TREVuBoleto& b) { return S(int(b.Banco().TipoCobranca())); }},
    {"Layout", [](TREVuBoleto& b) { return S(int(b.LayoutRemessa)); }},
    {"LocalPagamento", [](TREVuBoleto& b) { return b.Banco().LocalPagamento(); }},
    {"Orientacoes", [](TREVuBoleto& b) { return b.Banco().OrientacoesBanco().Text(); }},
    {"CIP", [](TREVuBoleto& b) { return b.Banco().CIP; }},
    {"Correspondente", [](TREVuBoleto& b) { return S(b.Banco().NumeroCorrespondente()); }},
    {"Homologacao", [](TREVuBoleto& b) { return S(b.Homologacao); }},
    {"Prefixo", [](TREVuBoleto& b) { return b.PrefixArqRemessa + "/" + b.KeySoftwareHouse; }},
    {"Conta", [](TREVuBoleto& b) { return b.Cedente().Conta() + "-" + b.Cedente().ContaDigito; }},
    {"Agencia", [](TREVuBoleto& b) { return b.Cedente().Agencia() + "-" + b.Cedente().AgenciaDigito; }},
    {"ClientID", [](TREVuBoleto& b) { return b.Cedente().CedenteWS().ClientID + "/" + b.Cedente().CedenteWS().Scope; }},
    {"Ambiente", [](TREVuBoleto& b) { return S(int(b.Configuracoes.WebService.Ambiente)); }},
    {"Titulos", [](TREVuBoleto& b) { return S(b.ListadeBoletos().Count()); }},
    {"Titulo1", [](TREVuBoleto& b) {
         auto& t = b.ListadeBoletos().Objects(0);
         return t.NumeroDocumento + "|" + DateToStr(t.Vencimento()) + "|" + CurrToStr(t.ValorDocumento()) + "|" +
                CurrToStr(t.ValorDesconto) + "|" + t.SeuNumero + "|" + t.Sacado().NomeSacado + "|" + t.Sacado().CNPJCPF +
                "|" + t.Sacado().CEP + "|" + S(int(t.OcorrenciaOriginal().Tipo)) + "|" + t.QrCode().emv;
     }},
    {"Titulo2", [](TREVuBoleto& b) {
         auto& t = b.ListadeBoletos().Objects(1);
         return t.NumeroDocumento + "|" + DateToStr(t.Vencimento()) + "|" + CurrToStr(t.ValorDocumento()) + "|" + t.Sacado().NomeSacado;
     }},
};

std::string Pasta(const std::string& teste) {
    const auto p = std::filesystem::path(QUELVAR_TEST_OUTPUT) / teste;
    std::filesystem::create_directories(p);
    return p.string();
}

TEST(BoletoIni, ReadsTheSampleAndTheWrittenTextReadsBackToTheSameState) {
    TREVuBoleto a;
    TREVuBoletoIni ia(a);
    ASSERT_TRUE(ia.LerArqIni(kAmostra, TREVuIniOrigem::Texto));
    EXPECT_EQ(a.Cedente().Conta().size(), 5u) << a.Cedente().Conta();  // padded to the bank's size
    EXPECT_EQ(a.Banco().TipoCobranca(), TREVuTipoCobranca::cobSicred);
    EXPECT_EQ(a.Banco().NumeroCorrespondente(), 756);
    EXPECT_EQ(a.Cedente().TipoDocumento, TREVuTipoDocumento::Escritural);
    EXPECT_EQ(ia.Arquivos.LogNivel, TNivelLog::logNormal);
    ASSERT_EQ(a.ListadeBoletos().Count(), 2);
    auto& nfes = a.ListadeBoletos().Objects(0).ListaDadosNFe();
    ASSERT_EQ(nfes.Count(), 2);
    EXPECT_EQ(nfes.Objects(1).NumNFe, "102");
    EXPECT_EQ(CurrToStr(nfes.Objects(0).ValorNFe), "1234,56");

    const std::string texto = ia.GravarArqIni(Pasta("BoletoIni.RoundTrip"), "nada.ini", false);
    WriteTextFile(Pasta("BoletoIni.RoundTrip") + "/escrito.ini", texto);

    TREVuBoleto b;
    TREVuBoletoIni ib(b);
    ASSERT_TRUE(ib.LerArqIni(texto, TREVuIniOrigem::Texto));
    for (const auto& campo : kCampos) EXPECT_EQ(campo.valor(b), campo.valor(a)) << campo.nome;
    EXPECT_EQ(ib.Arquivos.LogNivel, ia.Arquivos.LogNivel);
    EXPECT_EQ(ib.WebService.SSLType, 5);
    EXPECT_EQ(ib.WebService.ArquivoPFX, "empresa.pfx");

    // A second write of the state read back gives the same text.
    EXPECT_EQ(ib.GravarArqIni(Pasta("BoletoIni.RoundTrip"), "nada.ini", false), texto);
}

TEST(BoletoIni, SecretsAreNeverWrittenAndThePasswordIsKeptOnlyInStoredForm) {
    const std::string pasta = Pasta("BoletoIni.Secrets");
    crypto::TSecretStore store(pasta + "/chave.key");
    const std::string chaveGuardada = store.Encrypt("chave-guardada");
    TREVuBoleto a;
    TREVuBoletoIni ia(a, &store);
    // The text with its passwords is read in memory: no file is made in the temporary folder, not
    // even for a moment.
    const std::string temporaria = pasta + "/tmp";
    std::filesystem::remove_all(temporaria);
    std::filesystem::create_directories(temporaria);
    const int vigia = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(vigia, 0);
    ASSERT_GE(inotify_add_watch(vigia, temporaria.c_str(), IN_CREATE), 0);
    const char* antes = std::getenv("TMPDIR");
    const std::string tmpAntes = antes ? antes : "";
    setenv("TMPDIR", temporaria.c_str(), 1);
    const bool lido = ia.LerArqIni(kAmostra + "[WEBSERVICE]\nKeyUser=" + chaveGuardada + "\n", TREVuIniOrigem::Texto);
    if (antes) setenv("TMPDIR", tmpAntes.c_str(), 1);
    else unsetenv("TMPDIR");
    char eventos[4096];
    EXPECT_LT(::read(vigia, eventos, sizeof eventos), 0) << "a file was made in " << temporaria;
    ::close(vigia);
    ASSERT_TRUE(lido);
    EXPECT_EQ(a.Cedente().CedenteWS().ClientSecret, "segredo-do-cliente");
    EXPECT_TRUE(crypto::TSecretStore::IsEncrypted(ia.WebService.SenhaGuardada()));
    EXPECT_EQ(store.Decrypt(ia.WebService.SenhaGuardada()), "senha-do-certificado");

    const std::string texto = ia.GravarArqIni("", "", true);
    for (const char* proibido : {"segredo-do-cliente", "chave-do-usuario", "senha-do-certificado", "ClientSecret",
                                 "KeyUser", "Senha=", "{AES"})
        EXPECT_EQ(texto.find(proibido), std::string::npos) << proibido;
    EXPECT_EQ(texto.find("[Titulo"), std::string::npos);

    // Without a store the password is not kept at all.
    TREVuBoleto c;
    TREVuBoletoIni ic(c);
    ic.LerArqIni(kAmostra, TREVuIniOrigem::Texto);
    EXPECT_EQ(ic.WebService.SenhaGuardada(), "");
}

TEST(BoletoIni, TheSourceIsTheFormTheCallerNames) {
    const std::string pasta = Pasta("BoletoIni.Source");
    const std::string arquivo = pasta + "/amostra.ini";
    WriteTextFile(arquivo, kAmostra, TTextEncoding::Win1252);
    struct Caso { const char* nome; std::string arg; TREVuIniOrigem origem; std::string erro; };
    const Caso casos[] = {
        {"file read", arquivo, TREVuIniOrigem::Arquivo, ""},
        {"file name given as text is not opened", arquivo, TREVuIniOrigem::Texto, "none"},
        {"text given as file", "[Conta]\nConta=1", TREVuIniOrigem::Arquivo, "Arquivo: [Conta]\nConta=1 não encontrado."},
        {"missing file", pasta + "/falta.ini", TREVuIniOrigem::Arquivo, "Arquivo: " + pasta + "/falta.ini não encontrado."},
        {"empty text", "  ", TREVuIniOrigem::Texto, "String INI informada não é válida."},
        {"long name", std::string(255, 'a'), TREVuIniOrigem::Arquivo, "String INI informada não é válida."},
    };
    for (const auto& c : casos) {
        TREVuBoleto b;
        TREVuBoletoIni ini(b);
        if (c.erro.empty()) {
            EXPECT_TRUE(ini.LerArqIni(c.arg, c.origem)) << c.nome;
            EXPECT_EQ(b.Cedente().Nome, "Padaria Sao Joao Ltda") << c.nome;
        } else if (c.erro == "none") {
            EXPECT_FALSE(ini.LerArqIni(c.arg, c.origem)) << c.nome;
        } else {
            try {
                ini.LerArqIni(c.arg, c.origem);
                ADD_FAILURE() << c.nome;
            } catch (const Exception& e) {
                EXPECT_EQ(std::string(e.what()), c.erro) << c.nome;
            }
        }
    }
}

// Runs `texto` on a fresh component; returns the error message, or "" when it read.
std::string Erro(const std::string& texto, std::function<void(TREVuBoleto&, TREVuBoletoIni&)> depois = {}) {
    TREVuBoleto b;
    TREVuBoletoIni ini(b, nullptr, {"/srv/boletos"});
    try {
        ini.LerArqIni(texto, TREVuIniOrigem::Texto);
        if (depois) depois(b, ini);
        return "";
    } catch (const Exception& e) {
        return e.what();
    }
}

TEST(BoletoIni, BadValuesAreRefusedNamingTheKey) {
    const std::string banco = "[Banco]\nNumero=748\n";
    struct Caso { std::string texto; std::string erro; };
    const Caso casos[] = {
        {"[Cedente]\nTipoDocumento=3\n", "Valor inválido para CEDENTE.TipoDocumento: 3"},
        {"[Cedente]\nTipoDocumento=0\n", "Valor inválido para CEDENTE.TipoDocumento: 0"},
        {"[Cedente]\nCaracTitulo=9\n", "Valor inválido para CEDENTE.CaracTitulo: 9"},
        {"[Cedente]\nRespEmis=-1\n", "Valor inválido para CEDENTE.RespEmis: -1"},
        {"[Banco]\nIndiceREVu=250\n", "Valor inválido para BANCO.IndiceREVu: 250"},
        {"[WEBSERVICE]\nAmbiente=3\n", "Valor inválido para WEBSERVICE.Ambiente: 3"},
        {"[ARQUIVOS]\nLogNivel=5\n", "Valor inválido para ARQUIVOS.LogNivel: 5"},
        {banco + "[Titulo]\nNumeroDocumento=1\nTipoDesconto=8\n", "Valor inválido para Titulo.TipoDesconto: 8"},
        {banco + "[Titulo1]\nNumeroDocumento=1\nCodigoMoraJuros=7\n", "Valor inválido para Titulo1.CodigoMoraJuros: 7"},
        // File names from text are plain names inside the configured folder.
        {"[WEBSERVICE]\nArquivoPFX=/etc/shadow\n", "Valor inválido para WEBSERVICE.ArquivoPFX: /etc/shadow"},
        {"[WEBSERVICE]\nArquivoKEY=..\\..\\chave.key\n", "Valor inválido para WEBSERVICE.ArquivoKEY: ..\\..\\chave.key"},
        {"[ARQUIVOS]\nNomeArquivoLog=../log\n", "Valor inválido para ARQUIVOS.NomeArquivoLog: ../log"},
        {"[Banco]\nCNAB=1\n", "Banco não definido ou não implementado no REVuBoleto!"},
        {"[Titulo1]\nNumeroDocumento=1\n", "Banco não definido ou não implementado no REVuBoleto!"},
        {"[ConsultaAPI]\nIndicadorSituacaoBoleto=1\n", "Nenhuma Data Definida para Consulta!"},
        {"[ConsultaAPI]\nDataInicioVencimento=01/12/2026\n", "IndicadorSituacao não informado"},
        {"[Cedente]\nTipoDocumento=2\n[WEBSERVICE]\nArquivoPFX=empresa.pfx\n", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(Erro(c.texto), c.erro) << c.texto;
    EXPECT_EQ(Erro("[WEBSERVICE]\nArquivoPFX=empresa.pfx\n", [](TREVuBoleto&, TREVuBoletoIni& i) {
                  EXPECT_EQ(i.WebService.ArquivoPFX, "/srv/boletos/empresa.pfx");
              }), "");
}

TEST(BoletoIni, BankLayoutAndTitleSections) {
    struct Caso { const char* nome; std::string texto; std::function<void(TREVuBoleto&)> confere; };
    const Caso casos[] = {
        {"number selects the bank", "[Banco]\nNumero=748\n",
         [](TREVuBoleto& b) { EXPECT_EQ(b.Banco().TipoCobranca(), TREVuTipoCobranca::cobSicred); }},
        {"index wins over number", "[Banco]\nNumero=748\nIndiceREVu=6\n",
         [](TREVuBoleto& b) { EXPECT_EQ(b.Banco().TipoCobranca(), TREVuTipoCobranca::cobItau); }},
        {"CNAB 0 and 1", "[Banco]\nNumero=748\nCNAB=0\n",
         [](TREVuBoleto& b) { EXPECT_EQ(b.LayoutRemessa, TREVuLayoutRemessa::c240); }},
        {"no CNAB keeps", "[Banco]\nNumero=748\n",
         [](TREVuBoleto& b) { EXPECT_EQ(b.LayoutRemessa, TREVuLayoutRemessa::c400); }},
        {"Titulo stands for the first; a section without NumeroDocumento ends the list",
         "[Banco]\nNumero=748\n[Titulo]\nNumeroDocumento=A\n[Titulo2]\nNumeroDocumento=B\n[Titulo3]\nSeuNumero=X\n[Titulo4]\nNumeroDocumento=D\n",
         [](TREVuBoleto& b) {
             ASSERT_EQ(b.ListadeBoletos().Count(), 2);
             EXPECT_EQ(b.ListadeBoletos().Objects(0).NumeroDocumento, "A");
             EXPECT_EQ(b.ListadeBoletos().Objects(1).NumeroDocumento, "B");
         }},
        {"interest forces the code", "[Banco]\nNumero=748\n[Titulo1]\nNumeroDocumento=A\nValorMoraJuros=2\nCodigoMora=0\n",
         [](TREVuBoleto& b) { EXPECT_EQ(b.ListadeBoletos().Objects(0).CodigoMora(), "1"); }},
        {"NFe sections -1 and -2", "[Banco]\nNumero=748\n[Titulo1]\nNumeroDocumento=A\n[NFe1-1]\nChaveNFe=K1\n[NFe1-2]\nChaveNFe=K2\n[NFe1-4]\nChaveNFe=K4\n",
         [](TREVuBoleto& b) { EXPECT_EQ(b.ListadeBoletos().Objects(0).ListaDadosNFe().Count(), 2); }},
        {"query filter", "[Banco]\nNumero=748\n[ConsultaAPI]\nIndicadorSituacaoBoleto=2\nDataInicioRegistro=01/12/2026\ncnpjCpfPagador=123\n",
         [](TREVuBoleto& b) {
             auto& f = b.Configuracoes.WebService.Filtro;
             EXPECT_EQ(f.indicadorSituacao, TREVuIndicadorSituacaoBoleto::isbBaixado);
             EXPECT_EQ(DateToStr(f.dataRegistro.DataFinal), "01/12/2026");
             EXPECT_EQ(f.cnpjCpfPagador, "123");
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TREVuBoleto b;
        TREVuBoletoIni ini(b);
        ASSERT_TRUE(ini.LerArqIni(c.texto, TREVuIniOrigem::Texto));
        c.confere(b);
    }
}

TEST(BoletoIni, WriterMergesAnExistingFileAndWritesEachTitleWithItsRejections) {
    const std::string pasta = Pasta("BoletoIni.Merge");
    WriteTextFile(pasta + "/Retorno.ini", "[Outro]\nChave=valor\n[CEDENTE]\nNome=antigo\n");
    TREVuBoleto b;
    TREVuBoletoIni ini(b);
    ini.LerArqIni(kAmostra, TREVuIniOrigem::Texto);
    auto& t = b.ListadeBoletos().Objects(1);
    for (const char* m : {"um", "dois", "tres"}) t.DescricaoMotivoRejeicaoComando.Add(m);
    const std::string texto = ini.GravarArqIni(pasta, "", false);
    for (const char* esperado : {"[Outro]\r\nChave=valor\r\n", "Nome=Padaria Sao Joao Ltda\r\n", "[Titulo1]", "[Titulo2]",
                                 "MotivoRejeicao3=tres\r\n", "TipoDocumento=2\r\n"})
        EXPECT_NE(texto.find(esperado), std::string::npos) << esperado;
    EXPECT_EQ(texto.find("antigo"), std::string::npos);
    EXPECT_EQ(texto.find("[Titulo3]"), std::string::npos);
    EXPECT_EQ(ReadTextFile(pasta + "/Retorno.ini"), "[Outro]\nChave=valor\n[CEDENTE]\nNome=antigo\n");
}

TEST(BoletoIni, ContentSettersClearTheFileNames) {
    TREVuWebServiceSSL ws;
    ws.ArquivoCRT = "a.crt";
    ws.ArquivoKEY = "a.key";
    ws.SetCertificado("CERT");
    ws.SetChavePrivada("KEY");
    EXPECT_EQ(ws.ArquivoCRT, "");
    EXPECT_EQ(ws.ArquivoKEY, "");
    ws.ArquivoCRT = "b.crt";
    EXPECT_EQ(ws.Certificado(), "CERT");
}

}  // namespace
