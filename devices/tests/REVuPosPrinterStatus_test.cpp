// Status and identity of each command set, read from a fake printer on a pseudo-terminal.

#include "devices/posprinter/REVuPosPrinter.h"

#include "devices/tests/PosPrinterTestSupport.h"
#include "devices/posprinter/REVuEscDaruma.h"
#include "devices/transport/REVuDeviceSerial.h"
#include "platform/rtl/StringList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

using namespace postest;

namespace pos_printer_status_teste {

using namespace std::string_literals;
using M = TREVuPosPrinterModelo;
using S = TREVuPosTipoStatus;

namespace {

// A printer on the master side of a pseudo-terminal: each request it knows, once received,
// is answered with its reply; anything else is only recorded.
class TFakePtyPrinter {
public:
    explicit TFakePtyPrinter(std::map<std::string, std::string> replies) : m_replies(std::move(replies))
    {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
            throw std::runtime_error("no pseudo-terminal");
        m_slave = ::ptsname(m_master);
        ::fcntl(m_master, F_SETFL, O_NONBLOCK);
        m_thread = std::thread([this] { Run(); });
    }
    ~TFakePtyPrinter()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_master);
    }
    const std::string& Slave() const { return m_slave; }
    // Everything the program sent.
    std::string Received()
    {
        std::lock_guard lock(m_mutex);
        return m_received;
    }

private:
    void Run()
    {
        std::string pending;
        while (!m_stop) {
            pollfd p{m_master, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0)
                continue;
            char buf[512];
            const ssize_t n = ::read(m_master, buf, sizeof buf);
            if (n <= 0)
                continue;
            {
                std::lock_guard lock(m_mutex);
                m_received.append(buf, static_cast<size_t>(n));
            }
            pending.append(buf, static_cast<size_t>(n));
            for (;;) {
                size_t best = std::string::npos, bestLen = 0;
                const std::string* reply = nullptr;
                for (const auto& [request, answer] : m_replies) {
                    const size_t at = pending.find(request);
                    if (at != std::string::npos && (at < best || (at == best && request.size() > bestLen)))
                        best = at, bestLen = request.size(), reply = &answer;
                }
                if (reply == nullptr)
                    break;
                pending.erase(0, best + bestLen);
                if (!reply->empty() && ::write(m_master, reply->data(), reply->size()) < 0)
                    break;
            }
        }
    }

    std::map<std::string, std::string> m_replies;
    int m_master = -1;
    std::string m_slave;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::string m_received;
};

// A printer of one model on COM7, the slave of the fake printer's pseudo-terminal.
struct TPrinterOnPty {
    TFakePtyPrinter printer;
    TREVuPosPrinter pos;
    TPrinterOnPty(M modelo, std::map<std::string, std::string> replies) : printer(std::move(replies))
    {
        pos.Device().Serial().NomesDispositivos["COM7"] = printer.Slave();
        pos.SetPorta("COM7");
        pos.SetModelo(modelo);
        pos.Aguardar = [](int) {};
    }
};

std::string StatusText(TREVuPosPrinterStatus s) { return "[" + StatusToStr(s) + "]"; }

// The Daruma identity: column code "2" at position 12 (34 columns), cutter "1" at 9, code page "P" at 40.
const std::string kDarumaConfig = "000000001002000000000000000000000000000P";
const std::map<std::string, std::string> kDarumaIdentidade = {
    {Bytes("1B C7"), "2.01\r"}, {Bytes("1B C3"), "700\r"}, {Bytes("1B E5"), kDarumaConfig + "\r"}};

std::map<std::string, std::string> With(std::map<std::string, std::string> a, const std::map<std::string, std::string>& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

struct TStatusCase {
    const char* nome;
    M modelo;
    std::map<std::string, std::string> replies;
    TREVuPosPrinterStatus esperado;
    bool sinalInvertido = false;
    int tentativas = 1;
};

} // namespace

TEST(PosPrinterStatus, RepliesOfEachModelDecodeIntoStatusFlags)
{
    const TStatusCase cases[] = {
        {"Epson, all well", M::ppEscPosEpson,
         {{Bytes("10 04 01"), "\x16"}, {Bytes("10 04 02"), "\x12"}, {Bytes("10 04 04"), "\x12"}}, {}},
        {"Epson, in trouble", M::ppEscPosEpson,
         {{Bytes("10 04 01"), "\x1A"}, {Bytes("10 04 02"), "\x36"}, {Bytes("10 04 04"), "\x1E"}},
         {S::stGavetaAberta, S::stOffLine, S::stTampaAberta, S::stSemPapel, S::stPoucoPapel}},
        {"Epson, no answer to the second question is no read error", M::ppEscPosEpson,
         {{Bytes("10 04 01"), "\x76"}, {Bytes("10 04 04"), "\x72"}}, {S::stErro, S::stImprimindo, S::stSemPapel}},
        {"Epson, drawer signal inverted", M::ppEscPosEpson,
         {{Bytes("10 04 01"), "\x16"}, {Bytes("10 04 02"), "\x12"}, {Bytes("10 04 04"), "\x12"}},
         {S::stGavetaAberta}, true},
        {"Epson, open drawer read inverted", M::ppEscPosEpson,
         {{Bytes("10 04 01"), "\x12"}, {Bytes("10 04 02"), "\x12"}, {Bytes("10 04 04"), "\x12"}}, {}, true},
        {"Sunmi reads as Epson", M::ppEscSunmi,
         {{Bytes("10 04 01"), "\x12"}, {Bytes("10 04 02"), "\x12"}, {Bytes("10 04 04"), "\x12"}}, {S::stGavetaAberta}},
        {"Bematech, all well", M::ppEscBematech, {{Bytes("1D F8 31"), Bytes("00 90 00 00 00")}}, {}},
        {"Bematech, in trouble", M::ppEscBematech, {{Bytes("1D F8 31"), Bytes("0C 62 00 00 00")}},
         {S::stImprimindo, S::stOffLine, S::stPoucoPapel, S::stSemPapel, S::stErro, S::stGavetaAberta, S::stTampaAberta}},
        {"Bematech, one byte is a read error", M::ppEscBematech, {{Bytes("1D F8 31"), Bytes("00")}},
         {S::stErroLeitura}, false, 2},
        {"Elgin, all well", M::ppEscVox, {{Bytes("05"), "\x09"}}, {}},
        {"Elgin, in trouble", M::ppEscVox, {{Bytes("05"), "\x17"}},
         {S::stSemPapel, S::stGavetaAberta, S::stTampaAberta, S::stPoucoPapel}},
        {"Elgin, silent", M::ppEscVox, {}, {S::stErroLeitura}},
        {"Daruma, all well", M::ppEscDaruma, With({{Bytes("05"), "\x10"}, {Bytes("1D 05"), "\x10"}}, kDarumaIdentidade), {}},
        {"Daruma, in trouble", M::ppEscDaruma,
         With({{Bytes("05"), "\x31"}, {Bytes("1D 05"), "\x91"}}, kDarumaIdentidade),
         {S::stImprimindo, S::stSemPapel, S::stPoucoPapel, S::stGavetaAberta}},
        {"Daruma, offline and covers", M::ppEscDaruma,
         With({{Bytes("05"), "\x88"}, {Bytes("1D 05"), "\x48"}}, kDarumaIdentidade),
         {S::stErro, S::stOffLine, S::stTampaAberta}},
        {"Star", M::ppEscPosStar, {{Bytes("1D 72 01"), "\x04"}, {Bytes("1D 72 02"), "\x01"}},
         {S::stSemPapel, S::stGavetaAberta}},
        {"Star, near end", M::ppEscPosStar, {{Bytes("1D 72 01"), "\x02"}, {Bytes("1D 72 02"), "\x00"s}},
         {S::stPoucoPapel}},
        {"plain text asks nothing", M::ppTexto, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nome);
        TPrinterOnPty p(c.modelo, c.replies);
        p.pos.ConfigGaveta.SinalInvertido = c.sinalInvertido;
        const TREVuPosPrinterStatus st = p.pos.LerStatusImpressora(c.tentativas);
        EXPECT_EQ(StatusText(st), StatusText(c.esperado));
        EXPECT_FALSE(p.pos.Ativo()) << "an inactive printer is left inactive";
    }
}

TEST(PosPrinterStatus, VerificarImpressoraRefusesToPrintOnAPrinterInTrouble)
{
    struct TCase {
        std::string status2;
        const char* mensagem;
    };
    const TCase cases[] = {
        {"\x36", "Impressora com Tampa Aberta"},
        {"\x32", "Impressora Sem Papel"},
        {"\x52", "Impressora em Erro"},
        {"\x12", "(nothing thrown)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mensagem);
        TPrinterOnPty p(M::ppEscPosEpson,
                        {{Bytes("10 04 01"), "\x16"}, {Bytes("10 04 02"), c.status2}, {Bytes("10 04 04"), "\x12"}});
        p.pos.Ativar();
        p.pos.VerificarImpressora = true;
        EXPECT_EQ(MessageOf([&] { p.pos.Imprimir("ok"); }), c.mensagem);
    }
}

TEST(PosPrinterStatus, IdentityRepliesBecomeKeyValueLines)
{
    struct TCase {
        M modelo;
        std::map<std::string, std::string> replies;
        std::vector<std::string> esperado;
        int guilhotina;
    };
    const TCase cases[] = {
        {M::ppEscPosEpson,
         {{Bytes("1D 49 42"), "_EPSON\0"s}, {Bytes("1D 49 41"), "_1.01 ESC/POS\0"s}, {Bytes("1D 49 43"), "_TM-T20\0"s},
          {Bytes("1D 49 44"), "_X5E1234\0"s}, {Bytes("1D 49 32"), "\x4A"}},
         {"Fabricante=EPSON", "Firmware=1.01 ESC/POS", "Modelo=TM-T20", "Serial=X5E1234", "Guilhotina=1", "Cheque=1",
          " MICR=1", "Autenticacao=1"},
         1},
        {M::ppEscBematech,
         {{Bytes("1D F9 27 00"), "MP-4200 TH"}, {Bytes("1D F9 27 01"), "1234567890"}, {Bytes("1D F9 27 03"), "010"},
          {Bytes("1D F8 31"), Bytes("00 90 00 00 00")}},
         {"Modelo=MP-4200 TH", "Serial=1234567890", "Firmware=010", "Guilhotina=1"},
         1},
        {M::ppEscDaruma, kDarumaIdentidade,
         {"Fabricante=Daruma", "Firmware=2.01", "Modelo=700", "Guilhotina=1", "Colunas=34", "CodPage=P"},
         1},
        {M::ppEscDatecs, {{Bytes("1B 5A"), "DATECS EP-55          1.0"}, {Bytes("1B 4E"), " 123456 "}},
         {"Fabricante=Datecs", "Firmware=1.0", "Modelo=DATECS EP-55", "Serial=123456", "Guilhotina=0"},
         0},
        {M::ppEscSunmi,
         {{Bytes("1D 49 41"), "1.0\0"s}, {Bytes("1D 49 42"), "SUNMI\0"s}, {Bytes("1D 49 43"), "NT311\0"s},
          {Bytes("1D 49 44"), "N4123\0"s}},
         {"Firmware=1.0", "Fabricante=SUNMI", "Modelo=NT311", "Serial=N4123", "Guilhotina=1"},
         1},
        {M::ppCustomPos,
         {{Bytes("1D 49 03"), "1.00"}, {Bytes("1D 49 01"), "\x8E"}, {Bytes("1D 49 FF"), "\x02\x29"}, {Bytes("1D 49 02"), "\x02"}},
         {"Fabricante=CUSTOM", "Firmware=1.00", "Modelo=Q3X", "Guilhotina=1"},
         1},
        {M::ppEscDiebold, {}, {"Fabricante=Diebold"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.modelo));
        TPrinterOnPty p(c.modelo, c.replies);
        TStringList lines;
        lines.SetText(p.pos.LerInfoImpressora());
        EXPECT_EQ(lines.Items(), c.esperado);
        EXPECT_EQ(p.pos.TemGuilhotina(), c.guilhotina);
    }
}

TEST(PosPrinterStatus, DarumaOnASerialPortConfiguresItselfFromItsIdentity)
{
    TPrinterOnPty p(M::ppEscDaruma, kDarumaIdentidade);
    p.pos.Ativar();
    auto& daruma = dynamic_cast<TREVuEscDaruma&>(p.pos.PosPrinter());
    EXPECT_TRUE(daruma.Configurado());
    EXPECT_EQ(p.pos.ColunasFonteNormal, 34);
    EXPECT_EQ(p.pos.ColunasFonteCondensada(), 40);   // trunc(34 / 0.8421)
    p.pos.Imprimir("x");
    SleepMs(100);
    const std::string received = p.printer.Received();
    const std::string config = TREVuEscDaruma::ComandoConfiguracaoDaruma('1');
    ASSERT_NE(received.find(config), std::string::npos);
    EXPECT_EQ(Hex(received.substr(received.find(config) + config.size())), Hex(Bytes("1B 32 'x'")))
        << "once configured the initialisation is only the line spacing";
}

}  // namespace pos_printer_status_teste
