#include "registers/products/uCalculaPrecos.h"

namespace {

using C = TCampoPreco;

constexpr const char* kNomes[kCamposPreco] = {
    "CUSTOREPOSICAO", "CUSTOICMS", "CUSTOIPI",  "CUSTOTRIBUTOS", "CUSTOOUTROS", "MVAENTRADA",
    "CUSTOVENDA",     "MARGEMLUCRO", "MARGEMLUCRO2", "PRECO",   "PRECOPRAZO",  "MARGEM1PP",
    "MARGEM2PP",      "PRECOATACADO", "MARGEM1PA", "MARGEM2PA"};
constexpr int kCasas[kCamposPreco] = {3, 3, 3, 2, 3, 2, 3, 2, 2, 4, 3, 2, 2, 3, 2, 2};

// The notional cost the register prices a margin with when the product has neither cost nor price.
const TDecimal kCustoFicticio = 5;
const TDecimal kCem = 100;
const TDecimal kLimiteMargem = 99999999;
// How far a stored cash price may be from the one margin 1 gives and still be kept.
const TDecimal kToleranciaProduto = TDecimal::De(2, 2);
const TDecimal kToleranciaItem = TDecimal::De(20, 2);
// Change rules that set off one another stop here (none of the rules needs more).
constexpr int kProfundidadeMaxima = 12;

// A computed margin as stored: 0 when undefined, 0 or outside (-99,999,999; 99,999,999).
TDecimal RegraMargem(const TDecimal& m)
{
  if (!m.Definido() || m == 0) return 0;
  return (m > -kLimiteMargem && m < kLimiteMargem) ? m : TDecimal(0);
}

// A computed price as stored: itself when defined and above 0, else 0.
TDecimal RegraPreco(const TDecimal& p)
{
  return (p.Definido() && p > 0) ? p : TDecimal(0);
}

bool Nulo(const TDecimal& x)
{
  return x.Definido() && x == 0;
}

} // namespace

TCampoPreco CampoPrecoPorNome(std::string_view nome)
{
  for (int i = 0; i < kCamposPreco; ++i)
    if (nome == kNomes[i]) return static_cast<TCampoPreco>(i);
  return TCampoPreco::Nenhum;
}

const char* NomeCampoPreco(TCampoPreco campo)
{
  return campo == TCampoPreco::Nenhum ? "" : kNomes[static_cast<int>(campo)];
}

int CasasCampoPreco(TCampoPreco campo)
{
  return campo == TCampoPreco::Nenhum ? 4 : kCasas[static_cast<int>(campo)];
}

unsigned PassosDoCampo(std::string_view campo)
{
  if (campo == "PRECO") return ppA;
  if (campo == "MARGEM1") return ppB;
  if (campo == "MARGEM2") return ppC;
  return ppNenhum;
}

TCalculaPrecos::TCalculaPrecos(TVariantePreco variante, TRegrasPreco regras) : m_variante(variante), m_regras(regras)
{
}

TDecimal TCalculaPrecos::Le(TCampoPreco campo) const
{
  if (m_temDigitado && campo == Foco) return m_digitado;
  const TDecimal& v = m_v[Indice(campo)];
  // The item rows read a stored value that is not above 0 as 0.
  if (m_variante == TVariantePreco::vpItem && !(v > 0)) return 0;
  return v;
}

TDecimal TCalculaPrecos::R(const TDecimal& x, int casas) const
{
  return x.Arredonda(Produto() ? casas : 2);
}

bool TCalculaPrecos::SemCustoSemPreco() const
{
  return Produto() && Nulo(m_v[Indice(C::CUSTOVENDA)]) && Nulo(m_v[Indice(C::PRECO)]);
}

TDecimal TCalculaPrecos::Total() const
{
  return Le(C::MVAENTRADA);
}

unsigned TCalculaPrecos::Passos(std::string_view campo, TCampoPreco a, TCampoPreco b, TCampoPreco c) const
{
  unsigned p = PassosDoCampo(campo);
  if (m_variante == TVariantePreco::vpItem) return p;
  if (Foco == a) p |= ppA;
  if (Foco == b) p |= ppB;
  if (Foco == c) p |= ppC;
  return p;
}

void TCalculaPrecos::Guarda(TCampoPreco campo, TDecimal valor, bool mudaTexto)
{
  // The register's fields take 4 decimals, then the column's scale; the panel's texts show margins,
  // costs and the term and wholesale prices with 2, the cash price with 4; the item rows keep 4.
  int casas = 4;
  if (Produto()) casas = CasasCampoPreco(campo);
  else if (m_variante == TVariantePreco::vpPainel && campo != C::PRECO) casas = 2;
  valor = valor.Definido() ? valor.Arredonda(4).Arredonda(casas) : TDecimal(0);
  TDecimal& atual = m_v[Indice(campo)];
  const bool mudou = !(atual == valor);
  atual = valor;
  // The edit shows its field again.
  if (campo == Foco) m_temDigitado = false;
  if (!mudou || !Produto() || m_profundidade >= kProfundidadeMaxima) return;
  ++m_profundidade;
  try {
    if (mudaTexto) MudouTexto(campo);
    if (campo == C::PRECO) MudouPreco();
  } catch (...) {
    --m_profundidade;
    throw;
  }
  --m_profundidade;
}

void TCalculaPrecos::GuardaMargem(TCampoPreco campo, const TDecimal& m)
{
  Guarda(campo, RegraMargem(m));
}

void TCalculaPrecos::GuardaPreco(TCampoPreco campo, const TDecimal& p)
{
  Guarda(campo, RegraPreco(p));
}

void TCalculaPrecos::MudouPreco()
{
  CalculaPPrazo(m_regras.MargemAPrazoFixa ? "MARGEM1" : "PRECO");
  CalculaAtacado(m_regras.MargemAtacadoFixa ? "MARGEM1" : "PRECO");
}

void TCalculaPrecos::MudouTexto(TCampoPreco campo)
{
  const bool foco = campo == Foco;
  switch (campo) {
  case C::CUSTOREPOSICAO:
    if (!foco) return;
    Guarda(C::CUSTOVENDA, Le(C::CUSTOREPOSICAO));
    CalculaMVA();
    return;
  case C::CUSTOICMS:
  case C::CUSTOIPI:
  case C::CUSTOTRIBUTOS:
  case C::CUSTOOUTROS:
    if (foco) CalculaMVA();
    return;
  case C::CUSTOVENDA: Calcula(); return;
  case C::MARGEMLUCRO:
    if (foco) Calcula();
    return;
  case C::MARGEMLUCRO2:
  case C::MVAENTRADA:
    if (Foco == C::MARGEMLUCRO2) Calcula();
    return;
  case C::PRECO:
    if (!foco) return;
    if (Nulo(Le(C::PRECO))) {
      Guarda(C::MARGEMLUCRO, -100);
      Guarda(C::MARGEMLUCRO2, -100);
    }
    Calcula();
    return;
  case C::PRECOPRAZO:
  case C::MARGEM1PP:
  case C::MARGEM2PP: CalculaPPrazo(); return;
  case C::PRECOATACADO:
  case C::MARGEM1PA:
  case C::MARGEM2PA: CalculaAtacado(); return;
  case C::Nenhum: return;
  }
}

void TCalculaPrecos::Digita(TCampoPreco campo, std::string_view texto)
{
  Foco = campo;
  const TDecimal novo = TDecimal::DeTexto(texto);
  const bool mudou = !(Le(campo) == novo);
  m_temDigitado = true;
  m_digitado = novo;
  if (mudou && Produto()) MudouTexto(campo);
}

void TCalculaPrecos::Sai(TCampoPreco campo, TCampoPreco proximo)
{
  if (m_temDigitado && Foco == campo) {
    const TDecimal digitado = m_digitado;
    m_temDigitado = false;
    // The edit keeps its text: only the field's own change rule (the cash price's cascade) runs.
    Guarda(campo, digitado, false);
  }
  m_temDigitado = false;
  Foco = proximo;
  switch (campo) {
  case C::CUSTOREPOSICAO:
    CalculaMVA();
    Calcula();
    return;
  case C::CUSTOICMS:
  case C::CUSTOIPI:
  case C::CUSTOTRIBUTOS:
  case C::CUSTOOUTROS: CalculaMVA(); return;
  case C::MARGEMLUCRO:
    if (!Nulo(Valor(C::MARGEMLUCRO))) Calcula();
    return;
  case C::MARGEMLUCRO2:
    if (!Nulo(Valor(C::MARGEMLUCRO2))) Calcula();
    return;
  case C::PRECO:
    Calcula();
    if (Nulo(Valor(C::PRECO)) && Valor(C::CUSTOVENDA) > 0) {
      Guarda(C::MARGEMLUCRO, -100);
      Guarda(C::MARGEMLUCRO2, -100);
    }
    Calcula();
    return;
  default: return;
  }
}

void TCalculaPrecos::CalculaMVA()
{
  if (Produto() && !Editando) return;
  const bool sobreVenda = m_regras.CustoSobreVenda;
  Guarda(C::MVAENTRADA, Le(C::CUSTOTRIBUTOS) + Le(C::CUSTOOUTROS) + Le(C::CUSTOICMS) + Le(C::CUSTOIPI));
  const TDecimal t = Total();
  const TDecimal r = Le(C::CUSTOREPOSICAO);
  if (!sobreVenda) Guarda(C::CUSTOVENDA, r + r * t / kCem);
  else if (!Produto()) Guarda(C::CUSTOVENDA, r);
  if (m_regras.MargemAVistaFixa) {
    Calcula("MARGEM1");
    return;
  }
  const TDecimal p = (Produto() ? Valor(C::PRECO) : Le(C::PRECO)).Arredonda(4);
  if (!(p > 0)) return;
  const TDecimal c = (Produto() ? Valor(C::CUSTOVENDA) : Le(C::CUSTOVENDA)).Arredonda(4);
  const TDecimal tt = R(kCem - c / p * kCem, 10);
  GuardaMargem(C::MARGEMLUCRO2, Nulo(tt) ? TDecimal(0) : R(sobreVenda ? tt - t : tt, 10));
  GuardaMargem(C::MARGEMLUCRO, R(sobreVenda ? (p - p * t / kCem - c) / c * kCem : (p - c) / c * kCem, 10));
}

void TCalculaPrecos::Calcula(std::string_view campo)
{
  const unsigned passos = Passos(campo, C::PRECO, C::MARGEMLUCRO, C::MARGEMLUCRO2);
  const bool sobreVenda = m_regras.CustoSobreVenda;
  const bool pode = !Produto() || Editando;

  if ((passos & ppA) && pode && !SemCustoSemPreco()) {
    const TDecimal c = Le(C::CUSTOVENDA), p = Le(C::PRECO), t = Total();
    const TDecimal h = R(kCem - c / p * kCem, 6);
    if (Nulo(h)) {
      // A margin 2 typed already stays; the item rows leave it as it is.
      if (m_variante != TVariantePreco::vpItem && Nulo(Le(C::MARGEMLUCRO2))) Guarda(C::MARGEMLUCRO2, 0);
    } else {
      GuardaMargem(C::MARGEMLUCRO2, sobreVenda ? R(h - t, 2) : R(h, 6));
    }
    GuardaMargem(C::MARGEMLUCRO, sobreVenda ? R((p - p * t / kCem - c) / c * kCem, 6) : R((p - c) / c * kCem, 2));
  }

  if (passos & ppB) {
    const TDecimal m1 = Le(C::MARGEMLUCRO);
    if (SemCustoSemPreco()) {
      const TDecimal p5 = R(kCustoFicticio + kCustoFicticio * m1 / kCem, 6);
      const TDecimal m2 = R(kCem - kCustoFicticio / p5 * kCem, 6);
      Guarda(C::MARGEMLUCRO2, (m2.Definido() && m2 > 0) ? m2 : TDecimal(0));
    } else if (pode) {
      const TDecimal c = Le(C::CUSTOVENDA);
      TDecimal p = R(c + c * m1 / kCem, 6);
      if (m_variante != TVariantePreco::vpPainel) {
        const TDecimal guardado = Produto() ? Valor(C::PRECO) : Le(C::PRECO);
        const TDecimal& tolerancia = Produto() ? kToleranciaProduto : kToleranciaItem;
        if (p.Definido() && (guardado - p).Abs() <= tolerancia) p = guardado;
      }
      GuardaPreco(C::PRECO, p);
      const TDecimal t = Total();
      const TDecimal o = R(kCem - c / p * kCem, 6);
      if (Nulo(o) && !(t > 0)) {
        Guarda(C::MARGEMLUCRO2, 0);
      } else {
        GuardaMargem(C::MARGEMLUCRO2, sobreVenda ? R(o - o * t / kCem, 6) : R(o, 6));
        if (sobreVenda && t > 0) {
          // The panel writes this price with 2 decimals.
          TDecimal q = R(c / (TDecimal(1) - (t + Valor(C::MARGEMLUCRO2)) / kCem), 6);
          if (m_variante == TVariantePreco::vpPainel) q = q.Arredonda(2);
          GuardaPreco(C::PRECO, q);
        }
      }
    }
  }

  if (passos & ppC) {
    const TDecimal m2 = Le(C::MARGEMLUCRO2);
    if (SemCustoSemPreco()) {
      const TDecimal p = R(kCustoFicticio / (TDecimal(1) - m2 / kCem), 6);
      const TDecimal m1 = R((p - kCustoFicticio) / kCustoFicticio * kCem, 6);
      Guarda(C::MARGEMLUCRO, (m1.Definido() && m1 > 0) ? m1 : TDecimal(0));
    } else if (pode) {
      const TDecimal c = Le(C::CUSTOVENDA), t = Total();
      const TDecimal p = (sobreVenda && t > 0) ? R(c / (TDecimal(1) - (t + m2) / kCem), 6)
                                               : R(c / (TDecimal(1) - m2 / kCem), 2);
      GuardaPreco(C::PRECO, p);
      GuardaMargem(C::MARGEMLUCRO, sobreVenda ? R((p - p * t / kCem - c) / c * kCem, 6) : R((p - c) / c * kCem, 2));
    }
  }
}

void TCalculaPrecos::OutroPreco(unsigned passos, TDecimal b, TCampoPreco preco, TCampoPreco m1, TCampoPreco m2,
                                bool mantemMargem2)
{
  if (!(b > 0)) b = 0;
  if (passos & ppA) {
    const TDecimal q = Le(preco);
    // A term or wholesale price not given has no margins (not a loss of 100 %).
    if (!(q > 0)) {
      Guarda(m2, 0);
      Guarda(m1, 0);
    } else {
      const TDecimal margem2 = (kCem - b / q * kCem).Arredonda(2);
      // A computed margin 2 of 0 leaves one typed in the term price's edit.
      if (Nulo(margem2)) {
        if (!mantemMargem2 || Nulo(Le(m2))) Guarda(m2, 0);
      } else {
        GuardaMargem(m2, margem2);
      }
      GuardaMargem(m1, ((q - b) / b * kCem).Arredonda(2));
    }
  }
  if (passos & ppB) {
    const TDecimal margem1 = Le(m1);
    const TDecimal q = (b + b * margem1 / kCem).Arredonda(2);
    Guarda(preco, margem1 > 0 ? RegraPreco(q) : TDecimal(0));
    GuardaMargem(m2, (kCem - b / q * kCem).Arredonda(2));
  }
  if (passos & ppC) {
    const TDecimal margem2 = Le(m2);
    const TDecimal q = (b / (TDecimal(1) - margem2 / kCem)).Arredonda(2);
    Guarda(preco, margem2 > 0 ? RegraPreco(q) : TDecimal(0));
    GuardaMargem(m1, ((q - b) / b * kCem).Arredonda(2));
  }
}

void TCalculaPrecos::CalculaPPrazo(std::string_view campo)
{
  if (Produto() && !Editando) return;
  // On the stored cash price.
  OutroPreco(Passos(campo, C::PRECOPRAZO, C::MARGEM1PP, C::MARGEM2PP), Produto() ? Valor(C::PRECO) : Le(C::PRECO),
             C::PRECOPRAZO, C::MARGEM1PP, C::MARGEM2PP, Produto());
}

void TCalculaPrecos::CalculaAtacado(std::string_view campo)
{
  if (Produto() && !Editando) return;
  // On the cost of sale as its edit shows it.
  OutroPreco(Passos(campo, C::PRECOATACADO, C::MARGEM1PA, C::MARGEM2PA), Le(C::CUSTOVENDA), C::PRECOATACADO,
             C::MARGEM1PA, C::MARGEM2PA, false);
}
