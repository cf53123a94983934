#include "devices/posprinter/REVuEscDiebold.h"

#include "devices/posprinter/REVuPosPrinter.h"

#include <algorithm>

using namespace posbytes;

TREVuEscDiebold::TREVuEscDiebold(TREVuPosPrinter& APosPrinter) : TREVuEscPosEpson(APosPrinter)
{
    m_modeloStr = "EscDiebold";
    Cmd.DesligaExpandido = std::string("\x1B\x21\x00", 3);
    Cmd.LigaItalico = "\x1B\x34";
    Cmd.DesligaItalico = "\x1B\x35";
    TagsNaoSuportadas.Add("<code128c>");
}

std::string TREVuEscDiebold::ComandoCodBarras(const std::string& ATag, const std::string& ACodigo)
{
    const auto& c = PosPrinter().ConfigBarras;
    return ComandoCodBarrasEscPosSemSubtipo(ATag, ACodigo, c.MostrarCodigo, c.Altura, c.LarguraLinha);
}

std::string TREVuEscDiebold::ComandoQrCode(const std::string& ACodigo)
{
    const auto& q = PosPrinter().ConfigQRCode;
    const std::string k = "\x1B\x28\x6B";
    const char a = PosPrinter().Alinhamento == TREVuPosTipoAlinhamento::alEsquerda ? '0' : '1';
    return k + std::string("\x03\x00\x31\x42", 4) + a +
           k + std::string("\x03\x00\x31\x43", 4) + B(q.LarguraModulo()) +
           k + std::string("\x03\x00\x31\x45", 4) + B('0' + q.ErrorLevel()) +
           k + LE16(static_cast<int>(ACodigo.size()) + 3) + "\x31\x50\x30" + ACodigo +
           k + std::string("\x03\x00\x31\x51\x30", 5);
}

std::string TREVuEscDiebold::ComandoLogo()
{
    const auto& l = PosPrinter().ConfigLogo;
    return "\x1D\x30\x39" + B(std::min(KeyCodesComoNumero(l.KeyCode1, l.KeyCode2, 0), 9));
}

std::string TREVuEscDiebold::LerInfo()
{
    Info.Clear();
    AdicionarInfo("Fabricante", "Diebold");
    return Info.Text();
}
