// The standard instructions a boleto carries below the title's own message lines.

#include "payments/boleto/REVuBoleto.h"

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <string>

namespace {

// Money on a boleto is always written the Brazilian way, whatever the machine is set to.
std::string Dinheiro(Currency v) { return "R$ " + FormatCurr("#,##0.00", v, TFormatSettings::PtBR()); }
std::string Dinheiro(double v) { return "R$ " + FormatFloat("#,##0.00", v, TFormatSettings::PtBR()); }

std::string Data(TDateTime d) { return FormatDateTime("dd/mm/yyyy", d, TFormatSettings::PtBR()); }

bool Informada(TDateTime d) { return d.Value() != 0.0; }

// The protest or negativação line: by working days a count from the due date (at least the
// first day), by calendar days the distance between the due date and the instruction's date.
std::string Instrucao(const char* verbo, TREVuTipoDiasIntrucao tipo, int dias, TDateTime data,
                      TDateTime vencimento) {
    if (tipo == TREVuTipoDiasIntrucao::diUteis)
        return std::string(verbo) + " no " + IntToStr(std::max(dias, 1)) + "º dia útil após o vencimento";
    return std::string(verbo) + " em " + IntToStr(DaysBetween(data, vencimento)) + " dias corridos após o vencimento";
}

// A percentage of the face amount in cents, exact, with a half going to the even cent.
Currency PercentualDoDocumento(Currency percentual, Currency valorDocumento) {
    // raw x raw is in units of 10^-8; the percentage takes two more places off and a cent is
    // 10^-2, so the cents are the product over 10^8.
    const Int128 produto = static_cast<Int128>(percentual.Raw()) * valorDocumento.Raw();
    const Int128 centavos = RoundDivide(produto, static_cast<Int128>(100000000), TRoundingMode::HalfEven);
    return Currency::FromScaled(static_cast<int64_t>(centavos), 2);
}

std::string Desconto(Currency valor, TREVuTipoDesconto tipo, TDateTime data, Currency valorDocumento) {
    using T = TREVuTipoDesconto;
    if (tipo == T::tdPercentualAteDataInformada || tipo == T::tdPercentualSobreValorNominalDiaCorrido ||
        tipo == T::tdPercentualSobreValorNominalDiaUtil)
        valor = PercentualDoDocumento(valor, valorDocumento);
    const std::string ate = "Conceder desconto de " + Dinheiro(valor) + " para pagamento até " + Data(data);
    const std::string corrido = "Conceder desconto de " + Dinheiro(valor) + " por dia de antecipaçao corrido.";
    const std::string util = "Conceder desconto de " + Dinheiro(valor) + " por dia de antecipaçao útil.";
    switch (tipo) {
        case T::tdNaoConcederDesconto:
            if (data.Value() > 0) return ate;
            return valor > Currency() ? corrido : std::string();
        case T::tdValorFixoAteDataInformada:
        case T::tdPercentualAteDataInformada:
            return data.Value() > 0 ? ate : std::string();
        case T::tdValorAntecipacaoDiaCorrido:
        case T::tdPercentualSobreValorNominalDiaCorrido:
            return corrido;
        case T::tdValorAntecipacaoDiaUtil:
        case T::tdPercentualSobreValorNominalDiaUtil:
            return util;
        case T::tdCancelamentoDesconto:
            return {};
    }
    return {};
}

std::string Juros(TREVuTitulo& t) {
    using J = TREVuCodigoJuros;
    const std::string& mora = t.CodigoMora();
    if (!mora.empty() && t.CodigoMoraJuros == J::cjIsento && t.ValorMoraJuros > 0) {
        if (mora == "2" || mora == "B")
            t.CodigoMoraJuros = J::cjTaxaMensal;
        else if (mora == "1")
            t.CodigoMoraJuros = J::cjValorDia;
    }
    std::string valor;
    switch (t.CodigoMoraJuros) {
        case J::cjValorDia: valor = Dinheiro(t.ValorMoraJuros) + " por dia"; break;
        case J::cjTaxaMensal: valor = FloatToStr(t.ValorMoraJuros) + "% ao mês"; break;
        case J::cjValorMensal: valor = Dinheiro(t.ValorMoraJuros) + " por mês"; break;
        case J::cjTaxaDiaria: valor = FloatToStr(t.ValorMoraJuros) + "% ao dia"; break;
        case J::cjIsento: break;
    }
    std::string quando;
    if (!Informada(t.DataMoraJuros))
        quando.clear();
    else if (t.DataMoraJuros == t.Vencimento())
        quando = "após o vencimento";
    else
        quando = "a partir de " + Data(t.DataMoraJuros);
    return "Cobrar juros de " + valor + " de atraso para pagamento " + quando + ".";
}

std::string Multa(const TREVuTitulo& t) {
    const std::string valor = FormatFloat("#,##0.00", RoundTo(t.PercentualMulta, 4), TFormatSettings::PtBR());
    const std::string quando = Informada(t.DataMulta) && t.DataMulta > t.Vencimento()
                                   ? "a partir de " + Data(t.DataMulta)
                                   : std::string("após o vencimento");
    if (t.MultaValorFixo) return "Cobrar multa de R$ " + valor + " para pagamento " + quando + ".";
    return "Cobrar multa de " + valor + "%  para pagamento " + quando + ".";
}

}  // namespace

void TREVuBoleto::AdicionarMensagensPadroes(TREVuTitulo& Titulo, TStringList& AStringList) const {
    if (!ImprimirMensagemPadrao) return;
    TREVuTitulo& t = Titulo;
    if (Informada(t.DataProtesto()))
        AStringList.Add(Instrucao("Protestar", t.TipoDiasProtesto(), t.DiasDeProtesto(), t.DataProtesto(),
                                  t.Vencimento()));
    if (Informada(t.DataNegativacao()))
        AStringList.Add(Instrucao("Negativar", t.TipoDiasNegativacao(), t.DiasDeNegativacao(),
                                  t.DataNegativacao(), t.Vencimento()));
    if (t.ValorAbatimento != Currency()) {
        std::string linha = "Conceder abatimento de " + Dinheiro(t.ValorAbatimento);
        if (Informada(t.DataAbatimento)) linha += " para pagamento ate " + Data(t.DataAbatimento);
        AStringList.Add(linha);
    }
    if (t.ValorDesconto != Currency())
        AStringList.Add(Desconto(t.ValorDesconto, t.TipoDesconto, t.DataDesconto, t.ValorDocumento()));
    if (t.Emissao().ValorDesconto2 != Currency())
        AStringList.Add(Desconto(t.Emissao().ValorDesconto2, t.Emissao().TipoDesconto2, t.Emissao().DataDesconto2,
                                 t.ValorDocumento()));
    if (t.Emissao().ValorDesconto3 != Currency())
        AStringList.Add(Desconto(t.Emissao().ValorDesconto3, t.Emissao().TipoDesconto3, t.Emissao().DataDesconto3,
                                 t.ValorDocumento()));
    if (t.ValorMoraJuros != 0) AStringList.Add(Juros(t));
    if (t.PercentualMulta != 0) AStringList.Add(Multa(t));
    if (Informada(t.DataLimitePagto)) {
        if (t.DataLimitePagto > t.Vencimento())
            AStringList.Add("Não Receber após " + IntToStr(DaysBetween(t.DataLimitePagto, t.Vencimento())) +
                            " dias do vencimento.");
        else
            AStringList.Add("Não Receber após o Vencimento.");
    }
}
