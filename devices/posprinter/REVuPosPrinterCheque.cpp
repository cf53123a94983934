// The receipt printer's cheque station: printing cheques at their bank's layout, ejecting, and
// reading the CMC7 band.

#include "devices/posprinter/REVuPosPrinter.h"

#include "devices/posprinter/REVuCMC7.h"
#include "devices/posprinter/REVuPosCodePage.h"
#include "fiscal/common/utils/REVuExtenso.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const kMeses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                              "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

std::string DoisDigitos(int n) { return (n < 10 ? "0" : "") + IntToStr(n); }

std::string QuatroDigitos(int n)
{
    std::string s = IntToStr(n);
    return s.size() < 4 ? std::string(4 - s.size(), '0') + s : s;
}

} // namespace

bool TREVuPosPrinter::AguardarCheque(TREVuPosOperacaoCheque Operacao)
{
    using S = TREVuPosTipoStatus;
    using O = TREVuPosOperacaoCheque;
    if (!PodeLerDaPorta() || TemCheque() != 1)
        return false;
    TREVuPosPrinterStatus status;
    m_posPrinter->LerStatus(status);
    if (!status.Has(S::stAguardandoSlip))
        return false;

    m_cancelarEsperaCheque = false;
    const auto avisar = [&](O op) {
        if (OnAguardarCheque)
            OnAguardarCheque(status, op, m_cancelarEsperaCheque);
    };
    while (!m_cancelarEsperaCheque && !status.Has(S::stTOF)) {
        avisar(Operacao);
        if (m_cancelarEsperaCheque)
            break;
        // Half a second of 50 ms pauses, the event called at each, before the printer is asked
        // again.
        for (int esperado = 0; esperado < 500; esperado += 50) {
            avisar(O::agcSleep);
            Esperar(50);
        }
        m_posPrinter->LerStatus(status);
    }
    const bool resultado = !m_cancelarEsperaCheque;
    if (!resultado) {
        avisar(O::agcCancelado);
        EjetarCheque();
    } else {
        avisar(O::agcConcluido);
    }
    m_cancelarEsperaCheque = false;
    return resultado;
}

std::string TREVuPosPrinter::ConfigurarModoPaginaCheque()
{
    ConfigModoPagina.EspacoEntreLinhas = 0;
    ConfigModoPagina.Direcao = TREVuPosDirecao::dirBaixoParaTopo;
    ConfigModoPagina.Esquerda = 0;
    ConfigModoPagina.Topo = 0;
    ConfigModoPagina.Largura = 540;
    ConfigModoPagina.Altura = 858;
    return m_posPrinter->Cmd.LigaModoPagina + m_posPrinter->ComandoConfiguraModoPagina();
}

std::string TREVuPosPrinter::PosicionarTextoCheque(const std::string& ATexto, const TREVuPonto& APonto)
{
    // Layout points count from the cheque's right and bottom edges.
    const int x = static_cast<int>(std::trunc(std::max(m_posCheques.Dimensao.X - APonto.X, 1) * 5.65));
    const int y = static_cast<int>(std::trunc(std::max(m_posCheques.Dimensao.Y - APonto.Y, 1) * 6.2));
    const std::string texto = m_tagProcessor.DecodificarTagsFormatacao(CodificarPaginaCodigo(ATexto, PaginaDeCodigo));
    return m_posPrinter->ComandoPosicionaModoPagina(x, y) + texto + m_posPrinter->Cmd.PuloDeLinha;
}

void TREVuPosPrinter::ImprimirCheque(int CodBanco, double AValor, TDateTime ADataEmissao,
                                     const std::string& AFavorecido, const std::string& ACidade,
                                     const std::string& AComplemento, bool LerCMC7, int SegundosEspera)
{
    GravarLog("ImprimirCheque( " + IntToStr(CodBanco) + ", " + FloatToStr(AValor) + ", " +
              FormatDateTime("dd/mm/yyyy", ADataEmissao) + ", " + AFavorecido + ", " + ACidade + ", " + AComplemento +
              ", " + (LerCMC7 ? "LerCMC7" : "NaoLerCMC7") + ", " + IntToStr(SegundosEspera) + " )");
    if (TemCheque() == 0)
        throw EPosPrinterException("Sem Impressora de Cheques");
    const bool lerBanda = LerCMC7 && PodeLerDaPorta() && TemMICR() == 1;

    m_buffer.Clear();
    ImprimirCmd(m_posPrinter->ComandoCarregaCheque(lerBanda, SegundosEspera));

    int banco = CodBanco;
    if (lerBanda) {
        if (!AguardarCheque(TREVuPosOperacaoCheque::agcImpressao))
            return;
        try {
            TREVuCMC7 cmc7;
            cmc7.SetCMC7(LeituraCheque());
            // A band that gave no bank leaves the bank the caller named.
            const int lido = StrToIntDef(cmc7.Banco(), 0);
            if (lido > 0 && lido != CodBanco) {
                GravarLog(Format("   Usando CodBanco %d, lido do CMC7", {lido}));
                banco = lido;
            }
        } catch (const std::exception&) {
            // an unreadable band does not stop the cheque: the given bank is used
        }
    }

    const TREVuPosCheque* layout = m_posCheques.FindPosCheque(banco, true);
    if (layout == nullptr)
        throw EPosPrinterException("Erro ao ler coordenadas do Banco: " + IntToStr(banco));
    if (layout->CodBanco != banco)
        GravarLog(Format("   Banco %d nao encontrado, usando Banco: %d", {banco, layout->CodBanco}));

    // The amount in words names the currency: with the component's default language, whose unit
    // names are empty, a cheque read "Um Mil, Duzentos ... e Cinquenta" with no reais nor centavos.
    TREVuExtenso extenso;
    extenso.SetIdioma(TREVuExtensoIdioma::idiPortuguesBr);
    extenso.SetValor(AValor);
    int ano = 0, mes = 0, dia = 0;
    DecodeDate(ADataEmissao, ano, mes, dia);

    std::string cmd = ConfigurarModoPaginaCheque();
    cmd += PosicionarTextoCheque("#" + FormatFloat("#,##0.00", AValor) + "#", layout->Valor);
    cmd += PosicionarTextoCheque("#" + extenso.Texto() + "#", layout->Extenso);
    cmd += PosicionarTextoCheque(AFavorecido, layout->Favorecido);
    cmd += PosicionarTextoCheque(ACidade, layout->Cidade);
    cmd += PosicionarTextoCheque(DoisDigitos(dia), layout->Dia);
    cmd += PosicionarTextoCheque(mes >= 1 && mes <= 12 ? kMeses[mes - 1] : "", layout->Mes);
    cmd += PosicionarTextoCheque(QuatroDigitos(ano), layout->Ano);
    cmd += PosicionarTextoCheque(AComplemento, layout->Complemento);
    cmd += m_posPrinter->Cmd.ImprimePagina + m_posPrinter->Cmd.DesligaModoPagina + m_posPrinter->Cmd.PuloDePagina;
    ImprimirCmd(cmd);
}

void TREVuPosPrinter::ImprimirTextoCheque(int X, int Y, const std::string& AString, bool AguardaCheque,
                                          int SegundosEspera)
{
    GravarLog("ImprimirTextoCheque( " + IntToStr(X) + ", " + IntToStr(Y) + ", " + AString + " )");
    if (TemCheque() == 0)
        throw EPosPrinterException("Sem Impressora de Cheques");
    m_buffer.Clear();
    ImprimirCmd(m_posPrinter->ComandoCarregaCheque(false, SegundosEspera));
    if (AguardaCheque && PodeLerDaPorta() && !AguardarCheque(TREVuPosOperacaoCheque::agcImpressao))
        return;
    ImprimirCmd(ConfigurarModoPaginaCheque() + PosicionarTextoCheque(AString, {X, Y}) +
                m_posPrinter->Cmd.ImprimePagina + m_posPrinter->Cmd.DesligaModoPagina +
                m_posPrinter->Cmd.PuloDePagina);
}

void TREVuPosPrinter::EjetarCheque()
{
    GravarLog("EjetarCheque");
    ImprimirCmd(m_posPrinter->ComandoEjetarCheque());
    m_cancelarEsperaCheque = true;
}

void TREVuPosPrinter::LerCMC7(bool AguardaCheque)
{
    GravarLog("LerCMC7");
    if (!PodeLerDaPorta())
        throw EPosPrinterException("Leitura de Informações não disponível na porta: " +
                                   EnumName(m_device.DeviceType()));
    if (TemMICR() == 0)
        throw EPosPrinterException("Sem leitor MICR");
    ImprimirCmd(m_posPrinter->ComandoLerCMC7(0));
    if (AguardaCheque)
        AguardarCheque(TREVuPosOperacaoCheque::agcLerCMC7);
}

std::string TREVuPosPrinter::LeituraCheque()
{
    GravarLog("GetLeituraCheque");
    return m_posPrinter->LeituraCheque();
}
