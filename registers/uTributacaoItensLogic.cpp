#include "registers/uTributacaoItensLogic.h"

#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>

namespace {

// What a code does to one edit or list: leave it, enable it or disable it, with or without writing a
// text ("" writes nothing).
struct TAcao {
  char Estado = 'U';  // 'U' unchanged, '+' enabled, '-' disabled, '=' state unchanged
  const char* Texto = "";
};

void Aplica(TCampoTributo& c, const TAcao& a)
{
  if (a.Estado == '+') c.Habilitado = true;
  if (a.Estado == '-') c.Habilitado = false;
  if (*a.Texto) c.Texto = a.Texto;
}

// One row of the ICMS tables: the codes it applies to and what it does to the ICMS rate, the ST
// rate, the reduction, the ICMS modality ('+', '-', 'U'), the ST modality ('+', '-' also clears the
// choice, 'U') and the tax load.
struct TRegraICMS {
  std::initializer_list<const char*> Codigos;
  TAcao Aliquota, AliquotaST, Reducao;
  char Modalidade, ModalidadeST;
  TAcao Carga;
};

bool Em(const std::string& codigo, std::initializer_list<const char*> codigos)
{
  return std::any_of(codigos.begin(), codigos.end(), [&](const char* c) { return codigo == c; });
}

// The code that starts a list's chosen item: its first `tamanho` characters, "" when none is chosen.
std::string Codigo(const std::vector<std::string>& lista, int indice, size_t tamanho)
{
  if (indice < 0 || indice >= static_cast<int>(lista.size())) return {};
  return lista[static_cast<size_t>(indice)].substr(0, tamanho);
}

// A two-digit code as a number, -1 for none or an unreadable one.
int Numero(const std::string& codigo)
{
  int n = -1;
  const std::string t = Trim(codigo);
  if (t.empty() || std::from_chars(t.data(), t.data() + t.size(), n).ec != std::errc()) return -1;
  return n;
}

// Zero as the editor reads a value: the text without thousand dots, with its decimal comma; an empty
// text is zero, a text that is no number is not (adding the item reports it).
bool Zero(const TCampoTributo& c)
{
  std::string t = Trim(c.Texto);
  t.erase(std::remove(t.begin(), t.end(), '.'), t.end());
  std::replace(t.begin(), t.end(), ',', '.');
  if (t.empty()) return true;
  double v = 0;
  const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  return ec == std::errc() && p == t.data() + t.size() && v == 0;
}

// Applies an ICMS rule to the editor when its code is among the rule's.
void AplicaICMS(TTributacaoItensLogic& e, const TRegraICMS& r)
{
  if (!Em(e.CSTICMS, r.Codigos)) return;
  Aplica(e.dbedAliquotaICMS, r.Aliquota);
  Aplica(e.dbedAliquotaICMSST, r.AliquotaST);
  Aplica(e.dbedReducaoICMS, r.Reducao);
  if (r.Modalidade != 'U') e.cbModBCICMSHabilitado = r.Modalidade == '+';
  if (r.ModalidadeST != 'U') e.cbModBCSTHabilitado = r.ModalidadeST == '+';
  if (r.ModalidadeST == '-') e.cbModBCST = -1;
  Aplica(e.dbedCargaTributaria, r.Carga);
}

} // namespace

const std::vector<std::string>& ListaEstados()
{
  static const std::vector<std::string> l{"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA",
                                          "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI", "RJ", "RN",
                                          "RS", "RO", "RR", "SC", "SP", "SE", "TO", "EX"};
  return l;
}

void BuscaEstado(const std::string& entrada, std::string& saida)
{
  const std::vector<std::string>& l = ListaEstados();
  const std::string e = Trim(entrada);
  for (size_t i = 0; i < l.size(); ++i) {
    if (e == l[i]) {
      saida = std::to_string(i);
      return;
    }
    if (e == std::to_string(i)) {
      saida = l[i];
      return;
    }
  }
}

std::vector<std::string> EstadosDoItem(int cbUF, bool replicar)
{
  const std::vector<std::string>& l = ListaEstados();
  if (!replicar) return {l.at(static_cast<size_t>(cbUF))};
  std::vector<std::string> out;
  for (size_t i = l.size() - 1; i-- > 0;) out.push_back(l[i]);
  return out;
}

const std::vector<std::string>& ListaOrigem()
{
  static const std::vector<std::string> l{
      "0 - Nacional",
      "1 - Estrangeira - Importação direta",
      "2 - Estrangeira - Adquirida no mercado interno",
      "4 - Nacional, cuja produção tenha sido feita em conformidade com os processos produtivos básicos de que "
      "tratam o Decreto-Lei nº 288/67, e as Leis nºs 8.248/91, 8.387/91, 10.176/01 e 11.484/07",
      "5 - Nacional, mercadoria ou bem com conteúdo de importação inferior ou igual a 40% (quarenta por cento);",
      "6 - Estrangeira - importação direta, sem similar nacional, constante em lista de resolução do Conselho de "
      "Ministros da Câmara de Comércio Exterior (CAMEX);",
      "7 - Estrangeira - adquirida no mercado interno, sem similar nacional, constante em lista de resolução do CAMEX."};
  return l;
}

int IndiceOrigem(const std::string& origem)
{
  const std::string o = Trim(origem);
  const std::vector<std::string>& l = ListaOrigem();
  for (size_t i = 0; i < l.size(); ++i)
    if (!o.empty() && l[i].compare(0, o.size(), o) == 0 && l[i].size() > o.size() && l[i][o.size()] == ' ')
      return static_cast<int>(i);
  return -1;
}

const std::vector<std::string>& ListaCSTICMS()
{
  static const std::vector<std::string> l{
      "00 Tributada integralmente",
      "02 Monofásica própria do ICMS nas operações com combustíveis",
      "10 Tributada e com cobrança do ICMS por substituição tributária ",
      "15 Monofásica própria e com responsabilidade pela retenção do ICMS nas operações com combustíveis",
      "20 Com redução de base de cálculo ",
      "30 Isenta ou não tributada e com cobrança do ICMS por substituição tributária ",
      "40 Isenta ",
      "41 Não tributada ",
      "50 Suspensão ",
      "51 Diferimento",
      "53 Monofásica própria e com responsabilidade pela retenção do ICMS nas operações com combustíveis",
      "60 ICMS cobrado anteriormente por substituição tributária ",
      "61 Monofásica própria e com responsabilidade pela retenção do ICMS nas operações com combustíveis",
      "70 Com redução de base de cálculo e cobrança do ICMS por substituição tributária ",
      "90 Outros"};
  return l;
}

const std::vector<std::string>& ListaCSOSN()
{
  static const std::vector<std::string> l{
      "101 Tributada pelo Simples Nacional com permissão de crédito",
      "102 Tributada pelo Simples Nacional sem permissão de crédito",
      "103 Isenção do ICMS no Simples Nacional para faixa de receita bruta",
      "201 Tributada pelo Simples Nacional com permissão de crédito e com cobrança do ICMS por substituição tributária",
      "202 Tributada pelo Simples Nacional sem permissão de crédito e com cobrança do ICMS por substituição tributária",
      "203 Isenção do ICMS no Simples Nacional para faixa de receita bruta e com cobrança do ICMS por substituição "
      "tributária -",
      "300 Imune",
      "400 Não tributada pelo Simples Nacional -",
      "500 ICMS cobrado anteriormente por substituição tributária (substituído) ou por antecipação",
      "900 Outros",
      "02 Monofásica própria do ICMS nas operações com combustíveis",
      "15 Monofásica própria e com responsabilidade pela retenção do ICMS nas operações com combustíveis",
      "53 Monofásica própria e com responsabilidade pela retenção do ICMS nas operações com combustíveis",
      "61 Monofásica própria e com responsabilidade pela retenção do ICMS nas operações com combustíveis"};
  return l;
}

const std::vector<std::string>& ListaModBCICMS()
{
  static const std::vector<std::string> l{"0 - Margem Valor Agregado (%); ", "1 - Pauta (Valor); ",
                                          "2 - Preço Tabelado Máx. (valor); ", "3 - Valor da Operação."};
  return l;
}

const std::vector<std::string>& ListaModBCST()
{
  static const std::vector<std::string> l{"0 - Preço tabelado ou máximo sugerido", "1 - Lista Negativa (valor)",
                                          "2 - Lista Positiva (valor)", "3 - Lista Neutra (valor) ",
                                          "4 - Margem Valor Agregado (%)", "5 - Pauta (valor)"};
  return l;
}

const std::vector<std::string>& ListaCSTIPIEntrada()
{
  static const std::vector<std::string> l{"00 - Entrada com Recuperação de Crédito", "01 - Entrada Tributável com Alíquota Zero",
                                          "02 - Entrada Isenta", "03 - Entrada Não-Tributada", "04 - Entrada Imune",
                                          "05 - Entrada com Suspensão", "49 - Outras Entradas"};
  return l;
}

const std::vector<std::string>& ListaCSTIPISaida()
{
  static const std::vector<std::string> l{"50 - Saída Tributada", "51 - Saída Tributável com Alíquota Zero",
                                          "52 - Saída Isenta", "53 - Saída Não-Tributada", "54 - Saída Imune",
                                          "55 - Saída com Suspensão", "99 - Outras Saídas"};
  return l;
}

const std::vector<std::string>& ListaCSTFederaisSaida()
{
  static const std::vector<std::string> l{
      "01 - Operação Tributável com Alíquota Básica",
      "02 - Operação Tributável com Alíquota Diferenciada",
      "03 - Operação Tributável com Alíquota por Unidade de Medida de Produto",
      "04 - Operação Tributável Monofásica - Revenda a Alíquota Zero",
      "05 - Operação Tributável por Substituição Tributária",
      "06 - Operação Tributável a Alíquota Zero",
      "07 - Operação Isenta da Contribuição",
      "08 - Operação sem Incidência da Contribuição",
      "09 - Operação com Suspensão da Contribuição",
      "49 - Outras Operações de Saída"};
  return l;
}

const std::vector<std::string>& ListaCSTFederaisEntrada()
{
  static const std::vector<std::string> l{
      "50 - Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Tributada no Mercado Interno",
      "51 - Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Não Tributada no Mercado Interno",
      "52 - Operação com Direito a Crédito - Vinculada Exclusivamente a Receita de Exportação",
      "53 - Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno",
      "54 - Operação com Direito a Crédito - Vinculada a Receitas Tributadas no Mercado Interno e de Exportação",
      "55 - Operação com Direito a Crédito - Vinculada a Receitas Não-Tributadas no Mercado Interno e de Exportação",
      "56 - Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno, e de "
      "Exportação",
      "60 - Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Tributada no Mercado Interno",
      "61 - Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Não-Tributada no Mercado "
      "Interno",
      "62 - Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita de Exportação",
      "63 - Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no Mercado "
      "Interno",
      "64 - Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas no Mercado Interno e de "
      "Exportação",
      "65 - Crédito Presumido - Operação de Aquisição Vinculada a Receitas Não-Tributadas no Mercado Interno e de "
      "Exportação",
      "66 - Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no Mercado "
      "Interno, e de Exportação",
      "67 - Crédito Presumido - Outras Operações",
      "70 - Operação de Aquisição sem Direito a Crédito",
      "71 - Operação de Aquisição com Isenção",
      "72 - Operação de Aquisição com Suspensão",
      "73 - Operação de Aquisição a Alíquota Zero",
      "74 - Operação de Aquisição sem Incidência da Contribuição",
      "75 - Operação de Aquisição por Substituição Tributária",
      "98 - Outras Operações de Entrada",
      "99 - Outras Operações"};
  return l;
}

void TTributacaoItensLogic::LeCodigos()
{
  CSTICMS = TipoEmpresa == "N" ? Codigo(ListaCSTICMS(), cbCSTItens, 2) : Codigo(ListaCSOSN(), cbCSONItens, 3);
  IPIEntrada = Codigo(ListaCSTIPIEntrada(), cbCSTIPIEntrada, 2);
  IPISaida = Codigo(ListaCSTIPISaida(), cbCSTIPISaida, 2);
  CSTEntrada = Codigo(ListaCSTFederaisEntrada(), cbCSTFederaisEntrada, 2);
  CSTSaida = Codigo(ListaCSTFederaisSaida(), cbCSTFederaisSaida, 2);
}

void TTributacaoItensLogic::CamposFederais()
{
  LeCodigos();
  // IPI.
  const int ipiE = Numero(IPIEntrada);
  if (ipiE == -1 || (ipiE >= 1 && ipiE <= 5)) Aplica(dbedAliquotaIPIEntrada, {'-', "0"});
  else if (ipiE == 0 || ipiE == 49) Aplica(dbedAliquotaIPIEntrada, {'+'});
  const int ipiS = Numero(IPISaida);
  if (ipiS >= 51 && ipiS <= 55) Aplica(dbedAliquotaIPISaida, {'-', "0"});
  else if (ipiS == 50 || ipiS == 99) Aplica(dbedAliquotaIPISaida, {'+'});

  // PIS/COFINS entry.
  const int pisE = Numero(CSTEntrada);
  if (pisE == -1 || (pisE >= 60 && pisE <= 67) || (pisE >= 70 && pisE <= 75)) {
    Aplica(dbedPautaFederaisEntrada, {'-', "0,00"});
    Aplica(dbedAliquotaPISEntrada, {'-', "0"});
    Aplica(dbedAliquotaCofinsEntrada, {'-', "0"});
  } else if ((pisE >= 50 && pisE <= 56) || pisE == 98 || pisE == 99) {
    Aplica(dbedPautaFederaisEntrada, {'-', "0,00"});
    Aplica(dbedAliquotaPISEntrada, {'+'});
    Aplica(dbedAliquotaCofinsEntrada, {'+'});
  }

  // PIS/COFINS exit.
  const int pisS = Numero(CSTSaida);
  if (pisS == 1 || pisS == 2 || pisS == 3 || pisS == 49) {
    Aplica(dbedPautaFederaisSaida, {'-'});
    Aplica(dbedAliquotaPISSaida, {'+'});
    Aplica(dbedAliquotaCofinsSaida, {'+'});
  } else if (pisS == 5) {
    Aplica(dbedPautaFederaisSaida, {'+'});
    Aplica(dbedAliquotaPISSaida, {'+'});
    Aplica(dbedAliquotaCofinsSaida, {'+'});
  } else if (pisS >= 4 && pisS <= 9) {
    Aplica(dbedPautaFederaisEntrada, {'-'});
    Aplica(dbedPautaFederaisSaida, {'-', "0,00"});
    Aplica(dbedAliquotaPISSaida, {'-', "0"});
    Aplica(dbedAliquotaCofinsSaida, {'-', "0"});
  }

  if (TipoEmpresa == "N") CamposICMSNormal();
  else if (TipoEmpresa == "S") CamposICMSSimples();
  CamposModalidades();
}

void TTributacaoItensLogic::CamposICMSNormal()
{
  static const TRegraICMS regras[] = {
      {{"00"}, {'+'}, {'-', "0"}, {'-', "0"}, '+', '-', {'=', "100"}},
      {{"10"}, {'+'}, {'+'}, {'-', "0"}, '+', '+', {'-', "100"}},
      {{"20"}, {'+'}, {'-', "0"}, {'+'}, 'U', '-', {'-', "100"}},
      {{"30"}, {'-', "0"}, {'+'}, {'-', "0"}, '-', '+', {'-', "100"}},
      {{"40", "41", "50", "60"}, {'-', "0"}, {'-', "0"}, {'-', "0"}, '-', '-', {'-', "0"}},
      {{"51"}, {'+'}, {'-', "0"}, {'-', "0"}, '-', '-', {'+', "0"}},
      {{"70", "90"}, {'+'}, {'+'}, {'+'}, '+', '+', {'-', "100"}},
  };
  for (const TRegraICMS& r : regras) AplicaICMS(*this, r);
}

void TTributacaoItensLogic::CamposICMSSimples()
{
  // In this order: 400 is first taken as taxed and then as not taxed, and ends as 500.
  static const TRegraICMS regras[] = {
      {{"101", "103", "300", "400"}, {'+'}, {'-', "0"}, {'+', "0"}, '+', '-', {'=', "100"}},
      {{"201", "202", "203"}, {'+'}, {'+'}, {'-', "0"}, '+', '+', {'-', "100"}},
      {{"400", "500"}, {'-', "0"}, {'-', "0"}, {'-', "0"}, '-', '-', {'-', "0"}},
      {{"900"}, {'+'}, {'+'}, {'+'}, '+', '+', {'-', "100"}},
  };
  for (const TRegraICMS& r : regras) AplicaICMS(*this, r);
}

void TTributacaoItensLogic::CamposModalidades()
{
  static const char* const rotulos[] = {"MVA %", "Pauta UN", "Valor"};
  if (cbModBCICMS >= 0 && cbModBCICMS <= 2) {
    dbedPautaICMS.Habilitado = true;
    lbPautaICMS = rotulos[cbModBCICMS];
  } else if (cbModBCICMS == 3) {
    dbedPautaICMS.Habilitado = false;
    lbPautaICMS.clear();
  }
  static const char* const rotulosST[] = {"Valor UN", "Valor UN", "Valor UN", "Valor UN", "MVA %", "Pauta UN"};
  if (cbModBCST >= 0 && cbModBCST <= 5) {
    dbedPautaICMSST.Habilitado = true;
    lbPautaICMSST = rotulosST[cbModBCST];
  } else {
    dbedPautaICMSST.Habilitado = false;
    lbPautaICMSST.clear();
  }
}

std::optional<TFalhaItem> TTributacaoItensLogic::ValidaItens()
{
  LeCodigos();
  struct TCheca {
    bool Falha;
    std::string Prefixo;
    const char* Sufixo;
    int Passo;
    const char* Campo;
  };
  const bool normal = TipoEmpresa == "N";
  const std::string cst = "Para CST " + CSTICMS;
  const std::string modalidade = "Para modalidade " + (cbModBCICMS >= 0 && cbModBCICMS < 4 ? ListaModBCICMS()[static_cast<size_t>(cbModBCICMS)] : std::string());
  const std::string modalidadeST = "Para modalidade " + (cbModBCST >= 0 && cbModBCST < 6 ? ListaModBCST()[static_cast<size_t>(cbModBCST)] : std::string());
  const int pisE = Numero(CSTEntrada);
  const bool creditoEntrada = pisE >= 50 && pisE <= 56;
  const bool tributadaSaida = Em(CSTSaida, {"01", "02", "03", "05"});
  const TCheca checas[] = {
      {normal && Em(CSTICMS, {"00", "10", "20", "70"}) && Zero(dbedAliquotaICMS), cst,
       " o valor da alíquota não pode ser ZERO!", 3, "dbedAliquotaICMS"},
      {normal && Em(CSTICMS, {"20", "70"}) && Zero(dbedReducaoICMS), cst,
       " o valor da redução de base de cálculo não pode ser ZERO!", 3, "dbedReducaoICMS"},
      {normal && Em(CSTICMS, {"10", "30", "70"}) && Zero(dbedAliquotaICMSST), cst,
       " o valor da alíquota ST não pode ser ZERO!", 3, "dbedAliquotaICMSST"},
      {normal && cbModBCICMS != 3 && Zero(dbedPautaICMS), modalidade, " o campo valor não pode ser ZERO!", 3,
       "dbedPautaICMS"},
      {cbModBCST >= 0 && Zero(dbedPautaICMSST), modalidadeST, " o campo valor não pode ser ZERO!", 3,
       "dbedPautaICMSST"},
      {IPIEntrada == "00" && Zero(dbedAliquotaIPIEntrada), "Para CST " + IPIEntrada,
       " o campo alíquota de IPI não pode ser ZERO!", 4, "dbedAliquotaIPIEntrada"},
      {IPISaida == "50" && Zero(dbedAliquotaIPISaida), "Para CST " + IPISaida,
       " o campo alíquota de IPI não pode ser ZERO!", 4, "dbedAliquotaIPISaida"},
      {creditoEntrada && Zero(dbedAliquotaPISEntrada), "Para CST " + CSTEntrada,
       " o campo alíquota de PIS não pode ser ZERO!", 5, "dbedAliquotaPISEntrada"},
      {creditoEntrada && Zero(dbedAliquotaCofinsEntrada), "Para CST " + CSTEntrada,
       " o campo alíquota de Cofins não pode ser ZERO!", 5, "dbedAliquotaCofinsEntrada"},
      {tributadaSaida && Zero(dbedAliquotaPISSaida), "Para CST " + CSTSaida,
       " o campo alíquota de PIS não pode ser ZERO!", 5, "dbedAliquotaPISSaida"},
      {tributadaSaida && Zero(dbedAliquotaCofinsSaida), "Para CST " + CSTSaida,
       " o campo alíquota de Cofins não pode ser ZERO!", 5, "dbedAliquotaCofinsSaida"},
      {CSTSaida == "05" && Zero(dbedPautaFederaisSaida), "Para CST " + CSTSaida,
       " o campo  de PAUTA não pode ser ZERO!", 5, "dbedPautaFederaisSaida"},
  };
  for (const TCheca& c : checas)
    if (c.Falha) return TFalhaItem{c.Prefixo + c.Sufixo, c.Passo, c.Campo};
  return std::nullopt;
}
