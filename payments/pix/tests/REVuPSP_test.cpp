#include "payments/pix/REVuPSP.h"

#include "payments/pix/REVuPIXQRCode.h"
#include "payments/pix/REVuPSPMercadoPago.h"
#include "payments/pix/REVuPSPSicredi.h"
#include "payments/pix/REVuPixCD.h"
#include "platform/crypto/SecretStore.h"
#include "platform/net/Http.h"
#include "platform/rtl/Paths.h"
#include "platform/testing/net/TestPki.h"
#include "platform/testing/payments/FakePsp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using quelvar::testing::TFakePsp;
using quelvar::testing::TScriptedReply;
using quelvar::testing::TTestPki;

namespace {

TFakePsp::TOptions ComCertificado() {
    TFakePsp::TOptions o;
    o.RequireClientCert = true;
    return o;
}

// A certificate provider (Sicredi) linked to a charge component that trusts the test CA, keeps its
// client secret through the secret store and logs everything it may; and the provider on the
// other side.
class PSPTest : public ::testing::Test {
protected:
    PSPTest() : m_psp(ComCertificado()) {}

    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("quelvar-psp-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        WriteFileBytes(Path("cert.pem"), TTestPki::Shared().Company().CertPem);
        WriteFileBytes(Path("chave.pem"), TTestPki::Shared().Company().KeyPem);
        m_store = std::make_unique<crypto::TSecretStore>(Path("Config/quelvar.key"));

        m_cd = std::make_unique<TREVuPixCD>(m_store.get());
        m_cd->CaPem = TTestPki::Shared().Ca().CertPem;
        m_cd->TimeOut = 10000;
        m_cd->ArqLOG = Path("log/pix.log");
        m_cd->NivelLog = 3;
        m_cd->Recebedor = {"Loja Teste", "50000-000", "Recife", "PE"};

        m_provider = CriarPSP(1);
        ASSERT_NE(m_provider, nullptr);
        m_sicredi = dynamic_cast<TREVuPSPSicredi*>(m_provider.get());
        ASSERT_NE(m_sicredi, nullptr);
        m_sicredi->ChavePIX = "12345678000195";
        m_sicredi->URLPix = m_psp.UrlPix();
        m_sicredi->URLToken = m_psp.UrlToken();
        m_sicredi->ClientID = m_psp.Options().ClientId;
        m_sicredi->ClientSecret = m_store->Encrypt(m_psp.Options().ClientSecret);
        m_sicredi->ArquivoCertificado = Path("cert.pem");
        m_sicredi->ArquivoChavePrivada = Path("chave.pem");
        m_cd->SetPSP(m_sicredi);
    }
    void TearDown() override {
        m_cd.reset();
        std::filesystem::remove_all(m_dir);
    }

    std::string Path(const std::string& nome) const { return (m_dir / nome).string(); }

    // Asks for a charge of `valor` with the debtor given.
    bool Cobrar(TREVuPSP& psp, const char* valor, const char* nome = "", const char* cpf = "") {
        auto& cob = psp.epCob.CobSolicitada;
        cob.Clear();
        cob.chave = psp.ChavePIX;
        cob.calendario.expiracao = 3600;
        cob.devedor.nome = nome;
        cob.devedor.cpf = cpf;
        cob.valor.original = Currency::Parse(valor);
        return psp.epCob.CriarCobrancaImediata();
    }

    // The whole log; a test that finds no line in it fails, since every call writes one.
    std::string Log() const {
        const std::string log = FileExists(Path("log/pix.log")) ? ReadFileBytes(Path("log/pix.log")) : "";
        EXPECT_FALSE(log.empty());
        return log;
    }

    void EsperaLogSemSegredos(const std::vector<std::string>& segredos) const {
        const std::string log = Log();
        for (const std::string& s : segredos) EXPECT_EQ(log.find(s), std::string::npos) << "in the log: " << s;
        EXPECT_EQ(log.find("Basic "), std::string::npos);
        EXPECT_EQ(log.find("Bearer "), std::string::npos);
        EXPECT_NE(log.find("Authorization: ***"), std::string::npos);
    }

    TFakePsp m_psp;
    std::filesystem::path m_dir;
    std::unique_ptr<crypto::TSecretStore> m_store;
    std::unique_ptr<TREVuPixCD> m_cd;
    std::unique_ptr<TREVuPSP> m_provider;
    TREVuPSPSicredi* m_sicredi = nullptr;
};

} // namespace

TEST_F(PSPTest, ChargeIsCreatedThenPolledUntilPaid) {
    ASSERT_TRUE(Cobrar(*m_sicredi, "10,50", "Maria da Silva", "12345678909")) << m_sicredi->epCob.Problema.AsJSON();
    const TREVuPixCob gerada = m_sicredi->epCob.CobGerada;
    EXPECT_GE(gerada.txId.size(), 26u);
    EXPECT_EQ(gerada.status, TREVuPIXStatusCobranca::stcATIVA);
    EXPECT_EQ(gerada.valorOriginal, Currency::Parse("10,5"));
    EXPECT_FALSE(gerada.pixCopiaECola.empty());
    ASSERT_FALSE(gerada.location.empty());

    // The dynamic QR code of the charge points at its location.
    const std::string qr = m_cd->GerarQRCodeDinamico(gerada.location);
    EXPECT_NE(qr.find(gerada.location), std::string::npos) << qr;
    EXPECT_EQ(qr.substr(qr.size() - 4), PIXCRC16(qr.substr(0, qr.size() - 4)));

    ASSERT_TRUE(m_sicredi->epCob.ConsultarCobrancaImediata(gerada.txId));
    EXPECT_EQ(m_sicredi->epCob.CobCompleta.status, TREVuPIXStatusCobranca::stcATIVA);
    EXPECT_TRUE(m_sicredi->epCob.CobCompleta.pix.empty());

    const std::string e2eid = m_psp.Pagar(gerada.txId);
    ASSERT_TRUE(m_sicredi->epCob.ConsultarCobrancaImediata(gerada.txId));
    const TREVuPixCob& paga = m_sicredi->epCob.CobCompleta;
    EXPECT_EQ(paga.status, TREVuPIXStatusCobranca::stcCONCLUIDA);
    ASSERT_EQ(paga.pix.size(), 1u);
    EXPECT_EQ(paga.pix[0].endToEndId, e2eid);
    EXPECT_EQ(paga.pix[0].valor, Currency::Parse("10,5"));

    // One token for the three calls, each shown with the client certificate.
    const auto recebidas = m_psp.Recebidas();
    ASSERT_EQ(recebidas.size(), 4u);
    EXPECT_EQ(recebidas[0].Path, "/oauth/token");
    EXPECT_EQ(recebidas[1].Method, "POST");
    EXPECT_EQ(recebidas[1].Path, "/api/v2/cob");
    EXPECT_EQ(recebidas[3].Path, "/api/v2/cob/" + gerada.txId);
    ASSERT_EQ(m_psp.TokensEmitidos().size(), 1u);
    for (const auto& r : recebidas) {
        EXPECT_NE(r.ClientCertSubject.find("12345678000195"), std::string::npos) << r.Path;
        if (r.Path != "/oauth/token") {
            EXPECT_EQ(r.Header("Authorization"), "Bearer " + m_psp.TokensEmitidos()[0]);
        }
    }
}

TEST_F(PSPTest, TokenRefusedBeforeItsTimeIsRenewedOnce) {
    ASSERT_TRUE(Cobrar(*m_sicredi, "5"));
    m_psp.RevogarTokens();
    ASSERT_TRUE(m_sicredi->epCob.ConsultarCobrancaImediata(m_sicredi->epCob.CobGerada.txId))
        << m_sicredi->epCob.Problema.AsJSON();
    ASSERT_EQ(m_psp.TokensEmitidos().size(), 2u);
    EXPECT_EQ(m_psp.Recebidas().back().Header("Authorization"), "Bearer " + m_psp.TokensEmitidos()[1]);
}

TEST_F(PSPTest, ExpiredChargeIsRemovedByTheProvider) {
    ASSERT_TRUE(Cobrar(*m_sicredi, "5"));
    const std::string txid = m_sicredi->epCob.CobGerada.txId;
    m_psp.Expirar(txid);
    ASSERT_TRUE(m_sicredi->epCob.ConsultarCobrancaImediata(txid));
    EXPECT_EQ(m_sicredi->epCob.CobCompleta.status, TREVuPIXStatusCobranca::stcREMOVIDA_PELO_PSP);
    EXPECT_TRUE(m_sicredi->epCob.CobCompleta.pix.empty());
}

TEST_F(PSPTest, RefusalsAndUnusableRepliesFillTheProblem) {
    struct {
        const char* caso;
        const char* nome;          // debtor's name, with no document
        TScriptedReply resposta;   // status 0: the provider answers by itself
        int status;
        const char* noProblema;    // in AsJSON
    } casos[] = {
        {"debtor without document", "Maria", {0}, 400, "Cobrança inválida."},
        {"gateway page", "", {502, "<html><body>Bad Gateway</body></html>", "text/html"}, 502, "Bad Gateway"},
        {"cut JSON", "", {201, "{\"txid\":\"abc\",\"status\":", "application/json"}, 201, "Resposta inválida do PSP"},
        {"JSON without the charge", "", {200, "{\"ok\":true}", "application/json"}, 200, "Resposta inesperada do PSP"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        if (c.resposta.Status != 0) m_psp.ResponderProximaCom(c.resposta);
        EXPECT_FALSE(Cobrar(*m_sicredi, "10", c.nome));
        const TREVuPixProblema& p = m_sicredi->epCob.Problema;
        EXPECT_EQ(p.status, c.status);
        EXPECT_NE(p.AsJSON().find(c.noProblema), std::string::npos) << p.AsJSON();
        EXPECT_TRUE(m_sicredi->epCob.CobGerada.txId.empty());
    }
    EXPECT_FALSE(m_sicredi->epCob.Problema.detail.empty());
}

TEST_F(PSPTest, RefundIsAcceptedUpToWhatWasPaid) {
    ASSERT_TRUE(Cobrar(*m_sicredi, "10,50"));
    const std::string e2eid = m_psp.Pagar(m_sicredi->epCob.CobGerada.txId);
    std::string idDevolucao = e2eid;
    for (char& c : idDevolucao) if (c == 'E') c = 'D';

    auto& ep = m_sicredi->epPix;
    ep.DevolucaoSolicitada.Clear();
    ep.DevolucaoSolicitada.valor = Currency::Parse("20");
    ep.DevolucaoSolicitada.descricao = "Devolução Pix via estabelecimento";
    EXPECT_FALSE(ep.SolicitarDevolucaoPix(e2eid, idDevolucao));
    EXPECT_EQ(ep.Problema.status, 400);
    EXPECT_EQ(ep.Problema.title, "Devolução inválida.");

    ep.DevolucaoSolicitada.valor = Currency::Parse("10,50");
    ASSERT_TRUE(ep.SolicitarDevolucaoPix(e2eid, idDevolucao)) << ep.Problema.AsJSON();
    EXPECT_EQ(ep.Devolucao.id, idDevolucao);
    EXPECT_EQ(ep.Devolucao.status, TREVuPIXStatusDevolucao::stdEM_PROCESSAMENTO);
    EXPECT_EQ(ep.Devolucao.valor, Currency::Parse("10,5"));
    EXPECT_EQ(m_psp.Recebidas().back().Method, "PUT");
    EXPECT_EQ(m_psp.Recebidas().back().Path, "/api/v2/pix/" + e2eid + "/devolucao/" + idDevolucao);
}

TEST_F(PSPTest, IdentifiersThatWouldChangeTheAddressAreRefusedBeforeSending) {
    const std::size_t antes = m_psp.Recebidas().size();
    EXPECT_THROW(m_sicredi->epCob.ConsultarCobrancaImediata("../../token"), EREVuPIX);
    EXPECT_THROW(m_sicredi->epCob.ConsultarCobrancaImediata(""), EREVuPIX);
    EXPECT_THROW(m_sicredi->epCob.CriarCobrancaImediata("curto"), EREVuPIX);
    EXPECT_THROW(m_sicredi->epPix.SolicitarDevolucaoPix("E123?x=1", "D1"), EREVuPIX);
    EXPECT_THROW(m_sicredi->epPix.SolicitarDevolucaoPix("E123", "D1/../2"), EREVuPIX);
    EXPECT_EQ(m_psp.Recebidas().size(), antes);
}

TEST_F(PSPTest, WrongClientSecretIsARefusalNamedByTheTokenServer) {
    m_sicredi->ClientSecret = m_store->Encrypt("outro-segredo");
    EXPECT_FALSE(Cobrar(*m_sicredi, "10"));
    EXPECT_EQ(m_sicredi->epCob.Problema.status, 401);
    EXPECT_EQ(m_sicredi->epCob.Problema.title, "invalid_client");
    EXPECT_TRUE(m_psp.TokensEmitidos().empty());
    EsperaLogSemSegredos({"outro-segredo"});
}

TEST_F(PSPTest, WithoutItsClientCertificateTheProviderFailsWithTheTlsError) {
    m_sicredi->ArquivoCertificado.clear();
    m_sicredi->ArquivoChavePrivada.clear();
    EXPECT_THROW(Cobrar(*m_sicredi, "10"), net::ETlsError);
    EXPECT_NE(Log().find("falha"), std::string::npos);
}

TEST_F(PSPTest, EncryptedSecretNeedsTheSecretStore) {
    TREVuPixCD semCofre;
    semCofre.CaPem = m_cd->CaPem;
    semCofre.SetPSP(m_sicredi);
    EXPECT_THROW(Cobrar(*m_sicredi, "10"), EREVuPIX);
    EXPECT_EQ(m_cd->PSP(), nullptr) << "a provider is linked to one component at a time";
}

TEST_F(PSPTest, LogHoldsNoSecretOfAWholeChargeAndRefund) {
    ASSERT_TRUE(Cobrar(*m_sicredi, "10,50", "Maria", "12345678909"));
    const std::string e2eid = m_psp.Pagar(m_sicredi->epCob.CobGerada.txId);
    ASSERT_TRUE(m_sicredi->epCob.ConsultarCobrancaImediata(m_sicredi->epCob.CobGerada.txId));
    m_sicredi->epPix.DevolucaoSolicitada.valor = Currency::Parse("1");
    ASSERT_TRUE(m_sicredi->epPix.SolicitarDevolucaoPix(e2eid, "D1"));

    std::vector<std::string> segredos = m_psp.TokensEmitidos();
    segredos.push_back(m_psp.Options().ClientSecret);
    // Nor the payer: the charge asked for and every reply that echoes it.
    segredos.insert(segredos.end(), {"Maria", "12345678909"});
    EsperaLogSemSegredos(segredos);
    const std::string log = Log();
    EXPECT_NE(log.find("POST " + m_psp.UrlPix() + "/cob -> 201"), std::string::npos) << log;
    EXPECT_NE(log.find("\"access_token\":\"***\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"devedor\":\"***\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"original\":\"10.50\""), std::string::npos) << log;
    // The token request is a form: its length only.
    EXPECT_NE(log.find("/oauth/token corpo: ("), std::string::npos) << log;
}

// A reply that is not JSON (a gateway's page that quotes the request) reaches the log as its
// length only.
TEST_F(PSPTest, ReplyThatIsNotJsonIsLoggedAsItsLength) {
    const std::string pagina = "<html>Falha para Maria, CPF 12345678909</html>";
    m_psp.ResponderProximaCom({502, pagina, "text/html"});
    EXPECT_FALSE(Cobrar(*m_sicredi, "10", "Maria", "12345678909"));
    const std::string log = Log();
    EXPECT_NE(log.find("resposta 502: (" + std::to_string(pagina.size()) + " bytes, não JSON)"), std::string::npos)
        << log;
    EXPECT_EQ(log.find("Maria"), std::string::npos) << log;
    EXPECT_EQ(log.find("12345678909"), std::string::npos) << log;
}

// The log is the program's user's alone: made with mode 0600, and an older one readable by others
// taken back to it at the next line.
TEST_F(PSPTest, LogFileIsReadableByTheProgramsUserOnly) {
    struct {
        const char* caso;
        bool existente;   // the file was there, made readable by everyone
    } casos[] = {{"new log", false}, {"log readable by others", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        std::filesystem::remove(Path("log/pix.log"));
        if (c.existente) {
            std::filesystem::create_directories(m_dir / "log");
            WriteFileBytes(Path("log/pix.log"), "linha antiga\n");
            std::filesystem::permissions(Path("log/pix.log"), std::filesystem::perms::owner_read |
                                                                  std::filesystem::perms::owner_write |
                                                                  std::filesystem::perms::group_read |
                                                                  std::filesystem::perms::others_read);
        }
        ASSERT_TRUE(Cobrar(*m_sicredi, "1"));
        const auto modo = std::filesystem::status(Path("log/pix.log")).permissions();
        EXPECT_EQ(modo & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        EXPECT_EQ(Log().rfind(c.existente ? "linha antiga\n" : "", 0), 0u) << "the log is appended to";
    }
}

// An http address would carry the client's secret or a token in clear: the call is refused, naming
// the address, before anything is sent.
TEST_F(PSPTest, PlainHttpAddressesAreRefusedBeforeSending) {
    const std::string pix = m_psp.UrlPix(), token = m_psp.UrlToken();
    struct {
        const char* caso;
        std::string urlPix;
        std::string urlToken;
        std::string endereco;   // named in the message
    } casos[] = {
        {"token address", pix, "http" + token.substr(5), "http" + token.substr(5)},
        {"API address", "http" + pix.substr(5), token, "http" + pix.substr(5)},
        {"address without its scheme", pix, token.substr(8), token.substr(8)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        m_sicredi->URLPix = c.urlPix;
        m_sicredi->URLToken = c.urlToken;
        const std::size_t antes = m_psp.Recebidas().size();
        try {
            Cobrar(*m_sicredi, "10");
            ADD_FAILURE() << "sent";
        } catch (const EREVuPIX& e) {
            EXPECT_EQ(e.Message(), "O endereço \"" + c.endereco + "\" do PSP Sicredi não usa HTTPS: a credencial iria sem cifra");
        }
        EXPECT_EQ(m_psp.Recebidas().size(), antes) << "not even a token was asked for";
    }

    // An account's access token is refused the same way.
    auto mp = CriarPSP(13);
    auto& mercado = static_cast<TREVuPSPMercadoPago&>(*mp);
    mercado.URLPix = "http://127.0.0.1:1/api/v2";
    mercado.AccessToken = "APP_USR-1";
    m_cd->SetPSP(&mercado);
    EXPECT_THROW(Cobrar(mercado, "1"), EREVuPIX);
}

TEST_F(PSPTest, MercadoPagoSendsItsAccessTokenAsBearer) {
    TFakePsp semCertificado;
    auto mp = CriarPSP(13);
    ASSERT_NE(dynamic_cast<TREVuPSPMercadoPago*>(mp.get()), nullptr);
    auto& mercado = static_cast<TREVuPSPMercadoPago&>(*mp);
    mercado.ChavePIX = "pix@loja.com.br";
    mercado.URLPix = semCertificado.UrlPix();
    mercado.AccessToken = m_store->Encrypt(semCertificado.Options().AccessToken);
    m_cd->SetPSP(&mercado);
    EXPECT_EQ(m_sicredi->PixCD(), nullptr);

    ASSERT_TRUE(Cobrar(mercado, "33,90")) << mercado.epCob.Problema.AsJSON();
    const auto recebidas = semCertificado.Recebidas();
    ASSERT_EQ(recebidas.size(), 1u);
    EXPECT_EQ(recebidas[0].Header("Authorization"), "Bearer " + semCertificado.Options().AccessToken);
    EsperaLogSemSegredos({semCertificado.Options().AccessToken});

    mercado.AccessToken = "APP_USR-revogado";
    EXPECT_FALSE(Cobrar(mercado, "1"));
    EXPECT_EQ(mercado.epCob.Problema.status, 401);
    EsperaLogSemSegredos({"APP_USR-revogado"});
}

TEST(PSPRegistry, EveryConfiguredProviderTypeIsRegistered) {
    struct {
        int tipo;
        const char* nome;
    } casos[] = {{1, "Sicredi"}, {7, "PagSeguro"}, {13, "Mercado Pago"}};
    for (const auto& c : casos) {
        auto psp = CriarPSP(c.tipo);
        ASSERT_NE(psp, nullptr) << c.tipo;
        EXPECT_EQ(psp->Nome(), c.nome);
    }
    EXPECT_EQ(CriarPSP(2), nullptr);
    EXPECT_EQ(CriarPSP(0), nullptr);
}
