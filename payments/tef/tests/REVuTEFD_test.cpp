#include "payments/tef/REVuTEFD.h"

#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"
#include "platform/testing/payments/FakeTefManager.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

using quelvar::testing::TFakeTefManager;
using Modo = TFakeTefManager::TModo;

namespace {

constexpr auto kPayGo = TREVuTEFDTipo::gpPayGo;

// The program's side of the fiscal printer, as the central data module answers the component: a
// simulated printer state, every step written down, the receipts kept.
struct TImpressora {
    char estado = 'V';
    int resultadoImpressao = 1;
    std::vector<std::string> passos;
    std::vector<std::vector<std::string>> vias;
    std::vector<std::string> mensagens;

    void Ligar(TREVuTEFD& tef) {
        tef.OnInfoECF = [this](TREVuTEFDInfoECF info, std::string& resposta) {
            if (info == TREVuTEFDInfoECF::ineEstadoECF) resposta = std::string(1, estado);
        };
        tef.OnComandaECFSubtotaliza = [this](int& r) {
            passos.push_back("subtotaliza");
            estado = 'P';
            r = 1;
        };
        tef.OnComandaECF = [this](TREVuTEFDOperacaoECF op, const TREVuTEFDResp&, int& r) {
            static const char* nomes[] = {"abreGerencial", "fechaGerencial", "pulaLinhas",      "subTotalizaCupom",
                                          "fechaCupom",    "fechaVinculado", "cancelaCupom", "imprimePagamentos"};
            passos.push_back(nomes[static_cast<int>(op)]);
            if (op == TREVuTEFDOperacaoECF::opeFechaCupom) estado = 'L';
            if (op == TREVuTEFDOperacaoECF::opeFechaVinculado || op == TREVuTEFDOperacaoECF::opeFechaGerencial) estado = 'R';
            r = 1;
        };
        tef.OnComandaECFAbreVinculado = [this](const std::string& coo, const std::string& fpg, Currency valor, int& r) {
            passos.push_back("abreVinculado " + coo + " " + fpg + " " + valor.ToString());
            r = 1;
        };
        tef.OnComandaECFImprimeVia = [this](TREVuTEFDTipoRelatorio tipo, int via, int& r, const std::vector<std::string>& linhas) {
            passos.push_back(std::string(tipo == TREVuTEFDTipoRelatorio::trVinculado ? "vinculado" : "gerencial") +
                             " via " + std::to_string(via));
            r = resultadoImpressao;
            if (r == 1) vias.push_back(linhas);
        };
        tef.OnExibeMsg = [this](TREVuTEFDOperacaoMensagem op, const std::string& msg, int&) {
            mensagens.push_back(std::string(op == TREVuTEFDOperacaoMensagem::opmDestaqueVia ? "destaque: " : "") + msg);
        };
    }
};

// A counter's TEF set-up over a folder of its own, with the payment manager of the test watching it.
class TEFDTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("quelvar-tef-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        m_fake = std::make_unique<TFakeTefManager>(
            TFakeTefManager::TArquivos{Path("REQ/intpos.001"), Path("RESP/intpos.sts"), Path("RESP/intpos.001")}, Modo::Aprova);
    }
    void TearDown() override {
        m_fake.reset();
        std::filesystem::remove_all(m_dir);
    }

    std::string Path(const std::string& nome) const { return (m_dir / nome).string(); }

    // A component as one run of the program sets it up.
    std::unique_ptr<TREVuTEFD> NovaExecucao(TImpressora& impressora) const {
        auto tef = std::make_unique<TREVuTEFD>();
        tef->Arquivos(kPayGo) = {Path("REQ/intpos.001"), Path("REQ/intpos.tmp"), Path("RESP/intpos.sts"), Path("RESP/intpos.001")};
        // A manager that is not installed: its folders do not exist.
        tef->Arquivos(TREVuTEFDTipo::gpTefDial) = {Path("DIAL/REQ/intpos.001"), Path("DIAL/REQ/intpos.tmp"),
                                                   Path("DIAL/RESP/intpos.sts"), Path("DIAL/RESP/intpos.001")};
        tef->PathBackup = Path("backup");
        tef->ArqLOG = Path("tef.log");
        tef->EsperaSTS = 1;
        impressora.Ligar(*tef);
        return tef;
    }

    std::string Log() const { return FileExists(Path("tef.log")) ? ReadFileBytes(Path("tef.log")) : ""; }

    std::size_t AguardandoConfirmacao() const {
        std::size_t n = 0;
        std::error_code erro;
        for (const auto& e : std::filesystem::directory_iterator(Path("backup/gpPayGo"), erro))
            n += e.path().extension() == ".tef";
        return n;
    }

    std::filesystem::path m_dir;
    std::unique_ptr<TFakeTefManager> m_fake;
};

} // namespace

TEST_F(TEFDTest, ApprovedPaymentGivesCreditNsuAndBrand) {
    TImpressora impressora;
    auto tef = NovaExecucao(impressora);
    m_fake->SetCartao("MASTERCARD", true);
    tef->Inicializar(kPayGo);
    ASSERT_TRUE(tef->Inicializado(kPayGo));

    ASSERT_TRUE(tef->CRT(Currency::Parse("50,00"), "02", "1234"));
    ASSERT_EQ(tef->RespostasPendentes().size(), 1u);
    const TREVuTEFDResp& r = tef->RespostasPendentes()[0];
    EXPECT_TRUE(r.Credito());
    EXPECT_FALSE(r.NSU().empty());
    EXPECT_EQ(Trim(r.LeInformacao(132, 0).substr(3)), "MASTERCARD");
    EXPECT_EQ(impressora.passos, (std::vector<std::string>{"subtotaliza"}));
    EXPECT_EQ(impressora.mensagens, (std::vector<std::string>{"APROVADA " + r.NSU()}));
    EXPECT_EQ(AguardandoConfirmacao(), 1u) << "kept on disk until confirmed";

    const auto crt = m_fake->Requisicoes("CRT");
    ASSERT_EQ(crt.size(), 1u);
    EXPECT_EQ(crt[0].at("002-000"), "1234");
    EXPECT_EQ(crt[0].at("003-000"), "5000");
    EXPECT_EQ(crt[0].at("700-000"), "Quelvar");

    m_fake->SetCartao("ELO", false);
    ASSERT_TRUE(tef->CRT(Currency::Parse("12,34"), "02", "1234"));
    EXPECT_FALSE(tef->RespostasPendentes().back().Credito());
    EXPECT_EQ(tef->RespostasPendentes().back().LeInformacao(132).substr(3), "ELO");
}

TEST_F(TEFDTest, RefusedPaymentIsFalseAndKeepsNothing) {
    m_fake->SetModo(Modo::Recusa);
    TImpressora impressora;
    auto tef = NovaExecucao(impressora);
    tef->Inicializar(kPayGo);
    EXPECT_FALSE(tef->CRT(Currency(50), "02", "77"));
    EXPECT_TRUE(tef->RespostasPendentes().empty());
    EXPECT_EQ(impressora.mensagens, (std::vector<std::string>{"TRANSACAO NEGADA"}));
    EXPECT_EQ(AguardandoConfirmacao(), 0u);
    tef->ImprimirTransacoesPendentes();
    EXPECT_TRUE(m_fake->Confirmados().empty());
}

TEST_F(TEFDTest, ManagerThatCannotStartStaysUninitialisedAndGetsNothing) {
    struct {
        const char* caso;
        TREVuTEFDTipo tipo;
        Modo modo;
        const char* motivo;
    } casos[] = {
        {"silent manager", kPayGo, Modo::Silencioso, "o gerenciador não respondeu"},
        {"vendor library", TREVuTEFDTipo::gpCliSiTef, Modo::Aprova, "biblioteca cliente do fornecedor"},
        {"no manager installed", TREVuTEFDTipo::gpTefDial, Modo::Aprova, "requisição ATV não gravada"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        m_fake->SetModo(c.modo);
        TImpressora impressora;
        auto tef = NovaExecucao(impressora);
        tef->Inicializar(c.tipo);
        EXPECT_FALSE(tef->Inicializado(c.tipo));
        EXPECT_EQ(tef->GPAtual(), TREVuTEFDTipo::gpNenhum);
        EXPECT_NE(Log().find(c.motivo), std::string::npos) << Log();
        EXPECT_FALSE(FileExists(Path("REQ/intpos.001"))) << "a request nobody waits for is taken back";
        try {
            tef->CRT(Currency(50), "02", "1");
            ADD_FAILURE() << "CRT without a manager";
        } catch (const EREVuTEFD& e) {
            EXPECT_EQ(e.Message(), "TEF não inicializado.");
        }
        EXPECT_TRUE(m_fake->Requisicoes("CRT").empty());
    }
}

TEST_F(TEFDTest, ReceiptLinesReachTheEventThenTheConfirmationIsRecorded) {
    TImpressora impressora;
    auto tef = NovaExecucao(impressora);
    tef->Inicializar(kPayGo);
    ASSERT_TRUE(tef->CRT(Currency::Parse("50"), "02", "1234"));
    const std::string nsu = tef->RespostasPendentes()[0].NSU();
    impressora.passos.clear();

    tef->ImprimirTransacoesPendentes();
    EXPECT_EQ(impressora.passos, (std::vector<std::string>{"imprimePagamentos", "fechaCupom", "abreVinculado 1234 02 50",
                                                           "vinculado via 1", "pulaLinhas", "vinculado via 2", "fechaVinculado"}));
    ASSERT_EQ(impressora.vias.size(), 2u);
    EXPECT_EQ(impressora.vias[0], TFakeTefManager::ViaCliente(nsu));
    EXPECT_NE(impressora.vias[1][2], impressora.vias[0][2]) << "the establishment's copy is the second";
    EXPECT_EQ(impressora.mensagens.back(), "destaque: Destaque a 1ª via");
    EXPECT_EQ(m_fake->Confirmados(), (std::vector<std::string>{nsu}));
    EXPECT_EQ(m_fake->Requisicoes("CNF")[0].at("027-000"), "FIN" + nsu);
    EXPECT_TRUE(tef->RespostasPendentes().empty());
    EXPECT_EQ(AguardandoConfirmacao(), 0u);

    tef->ImprimirTransacoesPendentes();
    EXPECT_EQ(m_fake->Confirmados().size(), 1u) << "confirmed once";
}

TEST_F(TEFDTest, ReceiptThatDoesNotPrintIsNotConfirmedUntilItDoes) {
    TImpressora impressora;
    auto tef = NovaExecucao(impressora);
    tef->Inicializar(kPayGo);
    ASSERT_TRUE(tef->CRT(Currency(20), "02", "9"));
    impressora.resultadoImpressao = 0;
    tef->ImprimirTransacoesPendentes();
    EXPECT_TRUE(m_fake->Confirmados().empty());
    EXPECT_EQ(tef->RespostasPendentes().size(), 1u);

    impressora.resultadoImpressao = 1;
    tef->ImprimirTransacoesPendentes();
    EXPECT_EQ(m_fake->Confirmados().size(), 1u);
    EXPECT_TRUE(tef->RespostasPendentes().empty());
}

TEST_F(TEFDTest, AnswerLeftUnconfirmedIsSettledByTheNextRun) {
    struct {
        const char* caso;
        bool programaMorto;  // else the manager dies before the confirmation
    } casos[] = {{"program killed after the approval", true}, {"manager dies before the confirmation", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        std::filesystem::remove_all(Path("backup"));
        m_fake->SetModo(c.programaMorto ? Modo::Aprova : Modo::MorreAntesDaConfirmacao);
        const std::size_t confirmadosAntes = m_fake->Confirmados().size();

        if (c.programaMorto) {
            const pid_t filho = fork();
            ASSERT_GE(filho, 0);
            if (filho == 0) {
                TImpressora impressora;
                auto tef = NovaExecucao(impressora);
                tef->Inicializar(kPayGo);
                const bool aprovado = tef->Inicializado(kPayGo) && tef->CRT(Currency(80), "02", "555");
                if (aprovado) raise(SIGKILL);
                _exit(1);
            }
            int status = 0;
            ASSERT_EQ(waitpid(filho, &status, 0), filho);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the run did not reach its approval";
        } else {
            TImpressora impressora;
            auto tef = NovaExecucao(impressora);
            tef->Inicializar(kPayGo);
            ASSERT_TRUE(tef->CRT(Currency(80), "02", "555"));
            tef->ImprimirTransacoesPendentes();
            EXPECT_EQ(impressora.vias.size(), 2u);
            EXPECT_EQ(tef->RespostasPendentes().size(), 1u) << "no status for the confirmation";
            m_fake->SetModo(Modo::Aprova);  // the manager is started again
        }
        EXPECT_EQ(AguardandoConfirmacao(), 1u);

        TImpressora impressora;
        auto tef = NovaExecucao(impressora);
        tef->Inicializar(kPayGo);
        ASSERT_EQ(tef->RespostasPendentes().size(), 1u);
        const std::string nsu = tef->RespostasPendentes()[0].NSU();
        EXPECT_EQ(tef->RespostasPendentes()[0].ValorTotal(), Currency(80));
        tef->ImprimirTransacoesPendentes();
        ASSERT_EQ(impressora.vias.size(), 2u);
        EXPECT_EQ(impressora.vias[0], TFakeTefManager::ViaCliente(nsu));
        const auto confirmados = m_fake->Confirmados();
        ASSERT_EQ(confirmados.size(), confirmadosAntes + 1);
        EXPECT_EQ(confirmados.back(), nsu);
        EXPECT_TRUE(tef->RespostasPendentes().empty());
        EXPECT_EQ(AguardandoConfirmacao(), 0u);
    }
    EXPECT_EQ(m_fake->Requisicoes("CRT").size(), 2u) << "one card transaction per run, none sent again";
}

TEST_F(TEFDTest, AnswerToAPaymentTheOperatorGaveUpOnIsUndone) {
    m_fake->RetemResposta();
    TImpressora impressora;
    auto tef = NovaExecucao(impressora);
    tef->Inicializar(kPayGo);
    tef->OnAguardaResp = [](const std::string& arquivo, int, bool& interromper) {
        interromper = EndsText("intpos.001", arquivo);
    };
    EXPECT_FALSE(tef->CRT(Currency(30), "02", "8"));
    EXPECT_TRUE(tef->RespostasPendentes().empty());

    // The approval arrives after all; the next run finds it and undoes it.
    m_fake->LiberarResposta();
    for (int i = 0; i < 100 && !FileExists(Path("RESP/intpos.001")); ++i) usleep(10000);
    TImpressora outra;
    auto proxima = NovaExecucao(outra);
    proxima->Inicializar(kPayGo);
    EXPECT_TRUE(proxima->RespostasPendentes().empty());
    ASSERT_EQ(m_fake->Desfeitos().size(), 1u);
    EXPECT_EQ(m_fake->Requisicoes("NCN")[0].at("027-000"), "FIN" + m_fake->Desfeitos()[0]);
    EXPECT_TRUE(m_fake->Confirmados().empty());
}

TEST_F(TEFDTest, SeveralCardsWaitTogetherOnlyWhenAllowed) {
    struct {
        bool multiplos;
        std::size_t pendentes;
        std::size_t confirmadosAntesDoFim;
    } casos[] = {{false, 1, 1}, {true, 2, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.multiplos ? "several cards" : "one card at a time");
        const std::size_t antes = m_fake->Confirmados().size();
        TImpressora impressora;
        auto tef = NovaExecucao(impressora);
        tef->MultiplosCartoes = c.multiplos;
        tef->NumeroMaximoCartoes = 2;
        tef->Inicializar(kPayGo);
        ASSERT_TRUE(tef->CRT(Currency(10), "02", "5"));
        const std::string primeiro = tef->RespostasPendentes()[0].NSU();
        ASSERT_TRUE(tef->CRT(Currency(15), "02", "5"));
        const std::string segundo = tef->RespostasPendentes().back().NSU();
        EXPECT_NE(primeiro, segundo);
        EXPECT_EQ(tef->RespostasPendentes().size(), c.pendentes);
        EXPECT_EQ(m_fake->Confirmados().size() - antes, c.confirmadosAntesDoFim);
        if (c.multiplos) {
            EXPECT_THROW(tef->CRT(Currency(1), "02", "5"), EREVuTEFD);
        }
        tef->ImprimirTransacoesPendentes();
        const auto confirmados = m_fake->Confirmados();
        EXPECT_EQ(std::vector<std::string>(confirmados.begin() + static_cast<long>(antes), confirmados.end()),
                  (std::vector<std::string>{primeiro, segundo}));
    }
}

TEST_F(TEFDTest, AdministrativeMenuPrintsItsReportAndConfirmsIt) {
    TImpressora impressora;
    impressora.estado = 'L';
    auto tef = NovaExecucao(impressora);
    EXPECT_THROW(tef->ADM(), EREVuTEFD);
    tef->Inicializar(kPayGo);
    tef->ADM();
    EXPECT_EQ(impressora.passos, (std::vector<std::string>{"abreGerencial", "gerencial via 1", "fechaGerencial"}));
    ASSERT_EQ(impressora.vias.size(), 1u);
    EXPECT_EQ(impressora.vias[0][0], "RELATORIO ADMINISTRATIVO");
    EXPECT_EQ(m_fake->Confirmados().size(), 1u);
    EXPECT_TRUE(tef->RespostasPendentes().empty());
}
