// The tax-rule item editor's rules: what each ICMS code (CST or CSOSN by regime), base modality, IPI
// and PIS/COFINS code enables, disables and fills, and the zero checks that refuse an item.

#include "registers/uTributacaoItensLogic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

// An editor with every edit enabled and holding "7", both modality lists enabled and an ST
// modality chosen, so that what a code writes, disables or leaves shows.
TTributacaoItensLogic Editor(const char* regime)
{
  TTributacaoItensLogic e(regime);
  for (TCampoTributo* c : {&e.dbedAliquotaICMS, &e.dbedAliquotaICMSST, &e.dbedReducaoICMS, &e.dbedCargaTributaria,
                           &e.dbedPautaICMS, &e.dbedPautaICMSST, &e.dbedAliquotaIPIEntrada, &e.dbedAliquotaIPISaida,
                           &e.dbedPautaFederaisEntrada, &e.dbedPautaFederaisSaida, &e.dbedAliquotaPISEntrada,
                           &e.dbedAliquotaPISSaida, &e.dbedAliquotaCofinsEntrada, &e.dbedAliquotaCofinsSaida})
    *c = {"7", true};
  e.cbModBCST = 4;
  return e;
}

std::string Campo(const TCampoTributo& c) { return c.Texto + (c.Habilitado ? "+" : "-"); }

// The ICMS edits and lists: rate, ST rate, reduction, tax load, then the two modality lists
// ("+"/"-" and the ST choice).
std::string ICMS(const TTributacaoItensLogic& e)
{
  return Campo(e.dbedAliquotaICMS) + " " + Campo(e.dbedAliquotaICMSST) + " " + Campo(e.dbedReducaoICMS) + " " +
         Campo(e.dbedCargaTributaria) + " mod" + (e.cbModBCICMSHabilitado ? "+" : "-") + " st" +
         (e.cbModBCSTHabilitado ? "+" : "-") + std::to_string(e.cbModBCST);
}

int Indice(const std::vector<std::string>& lista, const std::string& codigo)
{
  for (size_t i = 0; i < lista.size(); ++i)
    if (lista[i].rfind(codigo + " ", 0) == 0) return static_cast<int>(i);
  return -1;
}

TEST(TributacaoItens, EachICMSCodeEnablesAndFillsItsFields)
{
  struct Caso {
    const char* regime;
    const char* codigo;
    const char* esperado;
  };
  const Caso casos[] = {
      {"N", "00", "7+ 0- 0- 100+ mod+ st--1"},
      {"N", "10", "7+ 7+ 0- 100- mod+ st+4"},
      {"N", "20", "7+ 0- 7+ 100- mod+ st--1"},  // the ICMS modality list is left as it was
      {"N", "30", "0- 7+ 0- 100- mod- st+4"},
      {"N", "40", "0- 0- 0- 0- mod- st--1"},
      {"N", "41", "0- 0- 0- 0- mod- st--1"},
      {"N", "50", "0- 0- 0- 0- mod- st--1"},
      {"N", "60", "0- 0- 0- 0- mod- st--1"},
      {"N", "51", "7+ 0- 0- 0+ mod- st--1"},
      {"N", "70", "7+ 7+ 7+ 100- mod+ st+4"},
      {"N", "90", "7+ 7+ 7+ 100- mod+ st+4"},
      {"N", "02", "7+ 7+ 7+ 7+ mod+ st+4"},
      {"N", "15", "7+ 7+ 7+ 7+ mod+ st+4"},
      {"N", "53", "7+ 7+ 7+ 7+ mod+ st+4"},
      {"N", "61", "7+ 7+ 7+ 7+ mod+ st+4"},
      {"S", "101", "7+ 0- 0+ 100+ mod+ st--1"},
      {"S", "103", "7+ 0- 0+ 100+ mod+ st--1"},
      {"S", "300", "7+ 0- 0+ 100+ mod+ st--1"},
      {"S", "400", "0- 0- 0- 0- mod- st--1"},  // first taken as taxed, then as 500
      {"S", "500", "0- 0- 0- 0- mod- st--1"},
      {"S", "201", "7+ 7+ 0- 100- mod+ st+4"},
      {"S", "202", "7+ 7+ 0- 100- mod+ st+4"},
      {"S", "203", "7+ 7+ 0- 100- mod+ st+4"},
      {"S", "900", "7+ 7+ 7+ 100- mod+ st+4"},
      {"S", "102", "7+ 7+ 7+ 7+ mod+ st+4"},
      {"S", "02", "7+ 7+ 7+ 7+ mod+ st+4"},
  };
  for (const Caso& c : casos) {
    TTributacaoItensLogic e = Editor(c.regime);
    const bool normal = std::string(c.regime) == "N";
    (normal ? e.cbCSTItens : e.cbCSONItens) = Indice(normal ? ListaCSTICMS() : ListaCSOSN(), c.codigo);
    ASSERT_GE(normal ? e.cbCSTItens : e.cbCSONItens, 0) << c.codigo;
    e.CamposFederais();
    EXPECT_EQ(ICMS(e), c.esperado) << c.regime << " " << c.codigo;
  }
}

TEST(TributacaoItens, CST40AfterCST70ClearsAndDisablesWhat70Needed)
{
  TTributacaoItensLogic e = Editor("N");
  e.cbCSTItens = Indice(ListaCSTICMS(), "70");
  e.CamposFederais();
  e.cbModBCST = 2;
  e.cbCSTItens = Indice(ListaCSTICMS(), "40");
  e.CamposFederais();
  EXPECT_EQ(ICMS(e), "0- 0- 0- 0- mod- st--1");
  EXPECT_FALSE(e.dbedPautaICMSST.Habilitado);
  EXPECT_EQ(e.lbPautaICMSST, "");
}

TEST(TributacaoItens, ModalitiesNameTheValueTheyNeed)
{
  struct Caso {
    int modalidade, modalidadeST;
    const char* esperado;  // "Pauta ICMS" and its caption, "Pauta ICMS ST" and its caption
  };
  const Caso casos[] = {{0, -1, "+MVA % -"}, {1, 0, "+Pauta UN +Valor UN"}, {2, 3, "+Valor +Valor UN"},
                        {3, 4, "- +MVA %"}, {3, 5, "- +Pauta UN"}};
  for (const Caso& c : casos) {
    TTributacaoItensLogic e("N");
    e.cbCSTItens = Indice(ListaCSTICMS(), "90");
    e.cbModBCICMS = c.modalidade;
    e.cbModBCST = c.modalidadeST;
    e.CamposFederais();
    const std::string s = std::string(e.dbedPautaICMS.Habilitado ? "+" : "-") + e.lbPautaICMS + " " +
                          (e.dbedPautaICMSST.Habilitado ? "+" : "-") + e.lbPautaICMSST;
    EXPECT_EQ(s, c.esperado) << c.modalidade << "/" << c.modalidadeST;
  }
}

TEST(TributacaoItens, IPIAndPISCofinsCodesEnableTheirRates)
{
  struct Caso {
    const char* entradaIPI;
    const char* saidaIPI;
    const char* entradaPIS;
    const char* saidaPIS;
    const char* esperado;  // IPI entry, exit; PIS/COFINS entry pauta, PIS, COFINS; exit pauta, PIS, COFINS
  };
  const Caso casos[] = {
      {"00", "50", "50", "01", "7+ 7+ | 0,00- 7+ 7+ | 7- 7+ 7+"},
      {"49", "99", "99", "49", "7+ 7+ | 0,00- 7+ 7+ | 7- 7+ 7+"},
      {"03", "53", "70", "05", "0- 0- | 0,00- 0- 0- | 7+ 7+ 7+"},
      {"01", "51", "67", "04", "0- 0- | 0,00- 0- 0- | 0,00- 0- 0-"},
      {"05", "55", "98", "09", "0- 0- | 0,00- 7+ 7+ | 0,00- 0- 0-"},
  };
  for (const Caso& c : casos) {
    TTributacaoItensLogic e = Editor("N");
    e.cbCSTIPIEntrada = Indice(ListaCSTIPIEntrada(), std::string(c.entradaIPI) + " -");
    e.cbCSTIPISaida = Indice(ListaCSTIPISaida(), std::string(c.saidaIPI) + " -");
    e.cbCSTFederaisEntrada = Indice(ListaCSTFederaisEntrada(), std::string(c.entradaPIS) + " -");
    e.cbCSTFederaisSaida = Indice(ListaCSTFederaisSaida(), std::string(c.saidaPIS) + " -");
    e.CamposFederais();
    const std::string s = Campo(e.dbedAliquotaIPIEntrada) + " " + Campo(e.dbedAliquotaIPISaida) + " | " +
                          Campo(e.dbedPautaFederaisEntrada) + " " + Campo(e.dbedAliquotaPISEntrada) + " " +
                          Campo(e.dbedAliquotaCofinsEntrada) + " | " + Campo(e.dbedPautaFederaisSaida) + " " +
                          Campo(e.dbedAliquotaPISSaida) + " " + Campo(e.dbedAliquotaCofinsSaida);
    EXPECT_EQ(s, c.esperado) << c.entradaIPI << "/" << c.saidaIPI << "/" << c.entradaPIS << "/" << c.saidaPIS;
  }
}

// Each check in its order: the editor starts from values that pass, the case sets what fails it.
TEST(TributacaoItens, ZeroChecksRefuseTheItemWithTheirMessageStepAndField)
{
  struct Caso {
    const char* nome;
    const char* regime;
    void (*prepara)(TTributacaoItensLogic&);
    const char* mensagem;  // "" for an item that passes
    int passo;
    const char* campo;
  };
  const Caso casos[] = {
      {"passa", "N", [](TTributacaoItensLogic&) {}, "", 0, ""},
      {"CST 00 sem alíquota", "N", [](TTributacaoItensLogic& e) { e.dbedAliquotaICMS.Texto = "0,00"; },
       "Para CST 00 o valor da alíquota não pode ser ZERO!", 3, "dbedAliquotaICMS"},
      {"CST 20 sem redução", "N",
       [](TTributacaoItensLogic& e) {
         e.cbCSTItens = Indice(ListaCSTICMS(), "20");
         e.dbedReducaoICMS.Texto = "0";
       },
       "Para CST 20 o valor da redução de base de cálculo não pode ser ZERO!", 3, "dbedReducaoICMS"},
      {"CST 20 com dez por cento", "N",
       [](TTributacaoItensLogic& e) {
         e.cbCSTItens = Indice(ListaCSTICMS(), "20");
         e.dbedReducaoICMS.Texto = "10,00";
       },
       "", 0, ""},
      {"CST 30 sem alíquota ST", "N",
       [](TTributacaoItensLogic& e) {
         e.cbCSTItens = Indice(ListaCSTICMS(), "30");
         e.dbedAliquotaICMSST.Texto = "";
       },
       "Para CST 30 o valor da alíquota ST não pode ser ZERO!", 3, "dbedAliquotaICMSST"},
      {"pauta sem valor", "N",
       [](TTributacaoItensLogic& e) {
         e.cbModBCICMS = 1;
         e.dbedPautaICMS.Texto = "0,00";
       },
       "Para modalidade 1 - Pauta (Valor);  o campo valor não pode ser ZERO!", 3, "dbedPautaICMS"},
      {"ST sem valor no Simples", "S",
       [](TTributacaoItensLogic& e) {
         e.cbModBCST = 4;
         e.dbedPautaICMSST.Texto = "0";
       },
       "Para modalidade 4 - Margem Valor Agregado (%) o campo valor não pode ser ZERO!", 3, "dbedPautaICMSST"},
      {"Simples sem alíquota nem CSOSN", "S",
       [](TTributacaoItensLogic& e) {
         e.cbCSONItens = -1;
         e.dbedAliquotaICMS.Texto = "0";
         e.cbModBCICMS = 1;
         e.dbedPautaICMS.Texto = "0";
       },
       "", 0, ""},
      {"IPI de entrada 00", "N",
       [](TTributacaoItensLogic& e) {
         e.cbCSTIPIEntrada = 0;
         e.dbedAliquotaIPIEntrada.Texto = "0";
       },
       "Para CST 00 o campo alíquota de IPI não pode ser ZERO!", 4, "dbedAliquotaIPIEntrada"},
      {"IPI de saída 50", "N",
       [](TTributacaoItensLogic& e) {
         e.cbCSTIPISaida = 0;
         e.dbedAliquotaIPISaida.Texto = "0";
       },
       "Para CST 50 o campo alíquota de IPI não pode ser ZERO!", 4, "dbedAliquotaIPISaida"},
      {"PIS de entrada 53", "N",
       [](TTributacaoItensLogic& e) {
         e.cbCSTFederaisEntrada = 3;
         e.dbedAliquotaPISEntrada.Texto = "0";
       },
       "Para CST 53 o campo alíquota de PIS não pode ser ZERO!", 5, "dbedAliquotaPISEntrada"},
      {"Cofins de entrada 56", "N",
       [](TTributacaoItensLogic& e) {
         e.cbCSTFederaisEntrada = 6;
         e.dbedAliquotaCofinsEntrada.Texto = "0";
       },
       "Para CST 56 o campo alíquota de Cofins não pode ser ZERO!", 5, "dbedAliquotaCofinsEntrada"},
      {"PIS de saída 01", "N",
       [](TTributacaoItensLogic& e) {
         e.cbCSTFederaisSaida = 0;
         e.dbedAliquotaPISSaida.Texto = "0";
       },
       "Para CST 01 o campo alíquota de PIS não pode ser ZERO!", 5, "dbedAliquotaPISSaida"},
      {"Cofins de saída 03", "N",
       [](TTributacaoItensLogic& e) {
         e.cbCSTFederaisSaida = 2;
         e.dbedAliquotaCofinsSaida.Texto = "0";
       },
       "Para CST 03 o campo alíquota de Cofins não pode ser ZERO!", 5, "dbedAliquotaCofinsSaida"},
      {"saída 05 sem pauta, alíquotas dadas", "N",
       [](TTributacaoItensLogic& e) {
         e.cbCSTFederaisSaida = 4;
         e.dbedPautaFederaisSaida.Texto = "0,00";
       },
       "Para CST 05 o campo  de PAUTA não pode ser ZERO!", 5, "dbedPautaFederaisSaida"},
      {"a primeira falha vale", "N",
       [](TTributacaoItensLogic& e) {
         e.dbedAliquotaICMS.Texto = "0";
         e.cbCSTIPISaida = 0;
         e.dbedAliquotaIPISaida.Texto = "0";
       },
       "Para CST 00 o valor da alíquota não pode ser ZERO!", 3, "dbedAliquotaICMS"},
  };
  for (const Caso& c : casos) {
    TTributacaoItensLogic e = Editor(c.regime);
    e.cbModBCICMS = 3;
    e.cbModBCST = -1;
    c.prepara(e);
    const std::optional<TFalhaItem> f = e.ValidaItens();
    EXPECT_EQ(f ? f->Mensagem : "", c.mensagem) << c.nome;
    EXPECT_EQ(f ? f->Passo : 0, c.passo) << c.nome;
    EXPECT_EQ(f ? f->Campo : "", c.campo) << c.nome;
  }
}

// "All states" adds the item for every state but abroad, "TO" first and "AC" last; otherwise only the
// chosen state, abroad included.
TEST(TributacaoItens, AnItemGoesToTheChosenStateOrToEveryStateButAbroad)
{
  const std::vector<std::string> todos = EstadosDoItem(0, true);
  ASSERT_EQ(todos.size(), 27u);
  EXPECT_EQ(todos.front(), "TO");
  EXPECT_EQ(todos.back(), "AC");
  EXPECT_EQ(std::count(todos.begin(), todos.end(), "EX"), 0);
  EXPECT_EQ(std::set<std::string>(todos.begin(), todos.end()).size(), 27u);
  EXPECT_EQ(EstadosDoItem(24, false), std::vector<std::string>{"SP"});
  EXPECT_EQ(EstadosDoItem(27, false), std::vector<std::string>{"EX"});
}

TEST(TributacaoItens, StatesAndOriginsConvertBetweenCodeAndPosition)
{
  struct Caso {
    const char* entrada;
    const char* saida;  // BuscaEstado's output from "?"
  };
  const Caso casos[] = {{"SP", "24"}, {"24", "SP"}, {"AC", "0"}, {"0", "AC"}, {"EX", "27"}, {"28", "?"}, {"sp", "?"}, {"", "?"}};
  for (const Caso& c : casos) {
    std::string s = "?";
    BuscaEstado(c.entrada, s);
    EXPECT_EQ(s, c.saida) << c.entrada;
  }
  const std::pair<const char*, int> origens[] = {{"0", 0}, {"2", 2}, {"4", 3}, {"7", 6}, {"3", -1}, {"8", -1}, {"", -1}};
  for (const auto& [codigo, indice] : origens) EXPECT_EQ(IndiceOrigem(codigo), indice) << codigo;
}

} // namespace
