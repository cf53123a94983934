#include "devices/posprinter/REVuPosPrinterClass.h"

#include "devices/posprinter/REVuPosPrinter.h"
#include "platform/rtl/SysUtils.h"

TREVuPosPrinterClass::TREVuPosPrinterClass(TREVuPosPrinter& APosPrinter) : m_posPrinter(&APosPrinter) {}

TREVuPosPrinterClass::~TREVuPosPrinterClass() = default;

void TREVuPosPrinterClass::AntesDecodificar(std::string&) {}
void TREVuPosPrinterClass::AdicionarBlocoResposta(const std::string&) {}
void TREVuPosPrinterClass::DepoisDecodificar(std::string&) {}
bool TREVuPosPrinterClass::TraduzirTag(const std::string&, std::string&) { return false; }
bool TREVuPosPrinterClass::TraduzirTagBloco(const std::string&, const std::string&, std::string&) { return false; }
std::string TREVuPosPrinterClass::ComandoCodBarras(const std::string&, const std::string& ACodigo) { return ACodigo; }
std::string TREVuPosPrinterClass::ComandoQrCode(const std::string& ACodigo) { return ACodigo; }

std::string TREVuPosPrinterClass::ComandoEspacoEntreLinhas(uint8_t Espacos)
{
    if (Espacos == 0)
        return Cmd.EspacoEntreLinhasPadrao;
    if (Cmd.EspacoEntreLinhas.empty())
        return {};
    return Cmd.EspacoEntreLinhas + posbytes::B(Espacos);
}

std::string TREVuPosPrinterClass::ComandoPaginaCodigo(TREVuPosPaginaCodigo) { return {}; }
std::string TREVuPosPrinterClass::ComandoGaveta(int) { return {}; }

std::string TREVuPosPrinterClass::ComandoInicializa()
{
    return ComandoEspacoEntreLinhas(PosPrinter().EspacoEntreLinhas) + ComandoPaginaCodigo(PosPrinter().PaginaDeCodigo);
}

std::string TREVuPosPrinterClass::ComandoPuloLinhas(int NumLinhas)
{
    std::string out;
    for (int i = 0; i < NumLinhas; ++i)
        out += " " + Cmd.PuloDeLinha;
    return out;
}

std::string TREVuPosPrinterClass::ComandoFonte(TREVuPosTipoFonte TipoFonte, bool Ligar)
{
    using F = TREVuPosTipoFonte;
    switch (TipoFonte) {
    case F::ftCondensado: return Ligar ? Cmd.LigaCondensado : Cmd.DesligaCondensado;
    case F::ftExpandido: return Ligar ? Cmd.LigaExpandido : Cmd.DesligaExpandido;
    case F::ftNegrito: return Ligar ? Cmd.LigaNegrito : Cmd.DesligaNegrito;
    case F::ftSublinhado: return Ligar ? Cmd.LigaSublinhado : Cmd.DesligaSublinhado;
    case F::ftInvertido: return Ligar ? Cmd.LigaInvertido : Cmd.DesligaInvertido;
    case F::ftItalico: return Ligar ? Cmd.LigaItalico : Cmd.DesligaItalico;
    case F::ftFonteB: return Ligar ? Cmd.FonteB : Cmd.FonteA;
    case F::ftAlturaDupla: return Ligar ? Cmd.LigaAlturaDupla : Cmd.DesligaAlturaDupla;
    case F::ftNormal: break;
    }
    return {};
}

std::string TREVuPosPrinterClass::ComandoConfiguraModoPagina() { return {}; }
std::string TREVuPosPrinterClass::ComandoPosicionaModoPagina(int, int) { return {}; }
std::string TREVuPosPrinterClass::ComandoLogo() { return {}; }
void TREVuPosPrinterClass::Configurar() {}
void TREVuPosPrinterClass::LerStatus(TREVuPosPrinterStatus&) {}
std::string TREVuPosPrinterClass::LerInfo() { return {}; }

void TREVuPosPrinterClass::AdicionarInfo(const std::string& AChave, const std::string& AValor)
{
    std::string v = Trim(AValor);
    if (v.empty())
        return;
    if (v[0] == ':' || v[0] == '_')
        v.erase(0, 1);
    Info.SetValue(AChave, v);
}

void TREVuPosPrinterClass::AdicionarInfoBool(const std::string& AChave, bool AValor)
{
    Info.SetValue(AChave, AValor ? "1" : "0");
}

std::string TREVuPosPrinterClass::Perguntar(const std::string& ACmd, uint8_t BytesToRead, int ATimeOut,
                                            bool WaitForTerminator)
{
    try {
        return PosPrinter().TxRx(ACmd, BytesToRead, ATimeOut, WaitForTerminator);
    } catch (const std::exception&) {
        return {};
    }
}
