#pragma once

// Helpers of the receipt printer tests: byte streams written as hex with quoted text, and a
// printer whose port is an in-memory transport.

#include "devices/posprinter/REVuPosPrinter.h"
#include "devices/testing/FakeDeviceTransport.h"
#include "devices/tests/DeviceTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace postest {

// "1B 40 'abc' 0A" as bytes: two-digit hex bytes and text between single quotes, separated by blanks.
inline std::string Bytes(const std::string& written)
{
    std::string out;
    for (size_t i = 0; i < written.size();) {
        if (written[i] == ' ') {
            ++i;
        } else if (written[i] == '\'') {
            const size_t end = written.find('\'', i + 1);
            if (end == std::string::npos)
                throw std::invalid_argument("unclosed text in " + written);
            out += written.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            out += static_cast<char>(std::stoi(written.substr(i, 2), nullptr, 16));
            i += 2;
        }
    }
    return out;
}

// The bytes as upper-case hex pairs separated by blanks, so a failing comparison shows every byte.
inline std::string Hex(const std::string& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty())
            out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// The path of a picture of devices/tests/fixtures (made by its make_bmp_fixtures.py).
inline std::string FixturePath(const std::string& name)
{
    return std::string(QUELVAR_SOURCE_DIR) + "/devices/tests/fixtures/" + name;
}

// A printer of one model on the "NULL" port, whose transport keeps what was sent; its waits are
// recorded instead of slept and its log lines kept.
struct TPrinterOnFake {
    // Before the printer, so that it outlives every log line the printer may write.
    std::vector<std::string> log;
    TREVuPosPrinter pos;
    quelvar::testing::TFakeDeviceTransport* fake = nullptr;
    std::vector<int> waits;

    explicit TPrinterOnFake(TREVuPosPrinterModelo modelo, const std::string& porta = "NULL")
    {
        pos.SetPorta(porta);
        auto t = std::make_unique<quelvar::testing::TFakeDeviceTransport>(&pos.Device());
        fake = t.get();
        pos.Device().SetTransporte(pos.Device().DeviceType(), std::move(t));
        pos.SetModelo(modelo);
        pos.Aguardar = [this](int ms) { waits.push_back(ms); };
        pos.OnGravarLog = [this](const std::string& line, bool&) { log.push_back(line); };
    }

    // Whether a log line contains `text`.
    bool Logged(const std::string& text) const
    {
        for (const auto& l : log)
            if (l.find(text) != std::string::npos)
                return true;
        return false;
    }

    // Activates, sends the initialisation and forgets what was sent so far.
    void Pronta()
    {
        pos.Ativar();
        pos.Inicializar();
        fake->Sent.clear();
        fake->Sends.clear();
    }
};

// Teaches an Epson printer's fake transport its cheque station: the identity byte (cheque unit and
// band reader when `temCheque`), the slip-station status bytes in the order they are answered
// (bit 3 set: waiting for a cheque; bit 5 clear: the cheque is at the top), and the band the
// reader answers to FS b (sent with its two-byte header "_@" and the closing 00).
inline void EnsinarEstacaoChequeEpson(quelvar::testing::TFakeDeviceTransport& fake, bool temCheque,
                                      std::vector<std::string> statusSlip = {}, const std::string& banda = {})
{
    fake.Answer(Bytes("1D 49 32"), {temCheque ? Bytes("08") : Bytes("00")});
    fake.Answer(Bytes("10 04 05"), std::move(statusSlip));
    fake.Answer(Bytes("1C 62"), banda.empty() ? std::vector<std::string>{} : std::vector<std::string>{"_@" + banda + std::string(1, '\0')});
}

using devtest::MessageOf;

} // namespace postest
