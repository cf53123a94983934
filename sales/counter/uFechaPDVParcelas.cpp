#include "sales/counter/uFechaPDVParcelas.h"

#include "core/routines/uFuncoes.h"

#include "platform/rtl/Exception.h"

#include <cctype>

namespace {

std::vector<int> Intervalos(const TPlanoVenda& plano) {
  std::vector<int> dias;
  std::string entrada;
  auto fecha = [&] {
    std::string t;
    for (char c : entrada)
      if (c != ' ') t += c;
    bool numero = !t.empty() && t.size() <= 5;
    for (char c : t) numero = numero && std::isdigit(static_cast<unsigned char>(c));
    if (!numero)
      throw Exception("O plano de venda \"" + plano.DESCRICAO +
                      "\" tem um intervalo vazio ou que não é um número de dias: \"" + plano.INTERVALO + "\".");
    dias.push_back(std::stoi(t));
    entrada.clear();
  };
  for (char c : plano.INTERVALO) {
    if (c == ';') fecha();
    else entrada += c;
  }
  fecha();
  return dias;
}

// valor / n in centavos, halves to the even centavo, rounded once from the exact quotient.
Currency CentavosDaDivisao(Currency valor, int n) {
  const int64_t d = 100LL * n;  // a centavo is 100 raw units
  int64_t q = valor.Raw() / d;
  const int64_t r = valor.Raw() % d;
  const int64_t dobro = 2 * (r < 0 ? -r : r);
  const int sinal = valor.Raw() < 0 ? -1 : 1;
  if (dobro > d || (dobro == d && (q % 2 != 0))) q += sinal;
  return Currency::FromRaw(q * 100);
}

}  // namespace

std::vector<TParcelaVenda> MontaParcelas(const TPlanoVenda& plano, Currency valorPrazo, TDateTime agora) {
  std::vector<TParcelaVenda> parcelas;
  const int n = plano.PARCELAS;
  if (n <= 0) return parcelas;
  const std::vector<int> dias = Intervalos(plano);
  if (dias.size() > 1 && static_cast<int>(dias.size()) < n)
    throw Exception("O plano de venda \"" + plano.DESCRICAO + "\" tem " + std::to_string(dias.size()) +
                    " intervalos para " + std::to_string(n) + " parcelas.");

  const TDateTime hoje = DateOf(agora);
  const int diaVencimento = plano.DIAVENCIMENTO > 0 ? plano.DIAVENCIMENTO : (DayOf(hoje) == 31 ? 30 : DayOf(hoje));
  const std::string dia = std::to_string(diaVencimento);
  TDateTime R;
  bool F = false;
  if (plano.DIAVENCIMENTO != 0) {
    R = MontaDataVencimento(dia, "", "", hoje);
    F = !(agora > R);
  } else {
    R = EncodeDate(YearOf(hoje), MonthOf(hoje), diaVencimento);
  }
  const bool diaFixo = plano.TODODIA == 1 || plano.DIAVENCIMENTO != 0;
  const Currency parte = CentavosDaDivisao(valorPrazo, n);
  Currency soma;
  size_t pos = 0;
  for (int i = 1; i <= n; ++i) {
    TParcelaVenda p;
    p.PARCELA = i;
    p.VALOR = i < n ? parte : valorPrazo - soma;
    soma += p.VALOR;
    if (!F) {
      const int intervalo = dias[pos];
      if (diaFixo) {
        const TDateTime D = IncDay(R, intervalo);
        if (MonthOf(R) == 1 && MonthOf(D) == 3) R = DateOf(EndOfTheMonth(EncodeDate(YearOf(D), 2, 1)));
        else R = MontaDataVencimento(dia, "", "", D);
      } else {
        R = IncDay(R, intervalo);
      }
    }
    p.VENCIMENTO = DateOf(R);
    parcelas.push_back(p);
    F = false;
    if (dias.size() > 1) ++pos;
  }
  return parcelas;
}
