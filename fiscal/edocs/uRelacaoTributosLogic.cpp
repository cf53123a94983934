#include "fiscal/edocs/uRelacaoTributosLogic.h"

#include "platform/rtl/SysUtils.h"
#include "registers/uTributacaoItensLogic.h"

namespace {

TDefinicaoCadastro DefinicaoRelacao()
{
  TDefinicaoCadastro d;
  d.Tabela = "TRIBUTACAO_RELACAO";
  d.Chave = "ID";
  d.SqlPesquisa = "SELECT * FROM TRIBUTACAO_RELACAO ORDER BY ID";
  d.SqlCadastro = "SELECT * FROM TRIBUTACAO_RELACAO WHERE ID = :PARAM";
  d.SqlDetalhe = "SELECT * FROM TRIBUTACAO_RELACAO C WHERE C.ID = :ID";
  d.NomeDataSet = "TRIBUTACAO";
  d.RelatorioLista = "relacao";
  d.RelatorioDetalhe = "detalhe_relacao";
  d.TemValidacao = true;
  TDireitosCadastro direitos;
  direitos.Incluir = direitos.Deletar = direitos.Relatorio = direitos.Detalhes = true;
  d.DireitosFixos = direitos;
  return d;
}

// The first `n` characters of item `indice` of `lista`; "" when none is chosen.
std::string Prefixo(const std::vector<std::string>& lista, int indice, size_t n)
{
  if (indice < 0 || indice >= static_cast<int>(lista.size())) return {};
  return lista[static_cast<size_t>(indice)].substr(0, n);
}

} // namespace

const std::vector<std::string>& TListasTributos::CSTICMS()
{
  static const std::vector<std::string> l{
      "00 Tributada integralmente",
      "10 Tributada e com cobrança do ICMS por substituição tributária",
      "20 Com redução de base de cálculo",
      "30 Isenta ou não tributada e com cobrança do ICMS por substituição tributária",
      "40 Isenta",
      "41 Não tributada",
      "50 Suspensão",
      "51 Diferimento",
      "60 ICMS cobrado anteriormente por substituição tributária",
      "70 Com redução de base de cálculo e cobrança do ICMS por substituição tributária",
      "90 Outros"};
  return l;
}

const std::vector<std::string>& TListasTributos::CSOSN()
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
      "900 Outros"};
  return l;
}

const std::vector<std::string>& TListasTributos::Origens()
{
  static const std::vector<std::string> l{
      "0 - Nacional",
      "1 - Estrangeira – Importação direta",
      "2 - Estrangeira – Adquirida no mercado interno",
      "4 – Nacional, cuja produção tenha sido feita em conformidade com os processos produtivos básicos",
      "5 – Nacional, mercadoria ou bem com conteúdo de importação inferior ou igual a 40% (quarenta por cento);",
      "6 – Estrangeira – importação direta, sem similar nacional, constante em lista de resolução do Conselho de "
      "Ministros da Câmara de Comércio Exterior (CAMEX);",
      "7 – Estrangeira – adquirida no mercado interno, sem similar nacional, constante em lista de resolução do CAMEX."};
  return l;
}

const std::vector<std::string>& TListasTributos::IPISaida()
{
  static const std::vector<std::string> l{"50 - Saída Tributada",     "51 - Saída Tributável com Alíquota Zero",
                                          "52 - Saída Isenta",        "53 - Saída Não-Tributada",
                                          "54 - Saída Imune",         "55 - Saída com Suspensão",
                                          "99 - Outras Saídas"};
  return l;
}

const std::vector<std::string>& TListasTributos::IPIEntrada()
{
  static const std::vector<std::string> l{"00 - Entrada com Recuperação de Crédito",
                                          "01 - Entrada Tributável com Alíquota Zero",
                                          "02 - Entrada Isenta",
                                          "03 - Entrada Não-Tributada",
                                          "04 - Entrada Imune",
                                          "05 - Entrada com Suspensão",
                                          "49 - Outras Entradas"};
  return l;
}

const std::vector<std::string>& TListasTributos::PISCofinsSaida()
{
  // The same codes as the tax-rule register's items.
  return ListaCSTFederaisSaida();
}

const std::vector<std::string>& TListasTributos::PISCofinsEntrada()
{
  // The same codes as the tax-rule register's items.
  return ListaCSTFederaisEntrada();
}

TfrmRelacaoTributosLogic::TfrmRelacaoTributosLogic(TdmConnection& dm, IMensagem& mensagem,
                                                   IRelatorioCadastro& relatorio, int usuario, int empresa)
    : TfrmCadastroLogic(dm, mensagem, relatorio, usuario, empresa, DefinicaoRelacao())
{
}

void TfrmRelacaoTributosLogic::ParametrosPesquisa(db::Query&, const std::string&) {}

void TfrmRelacaoTributosLogic::AbreTela()
{
  TfrmCadastroLogic::AbreTela();
  Aba = TAba::ICMS;
}

void TfrmRelacaoTributosLogic::Avanca()
{
  TfrmCadastroLogic::Avanca();
  ICMSOrigem = {};
  ICMSEntrada = {};
  IndiceIPIOrigem = IndiceIPIEntrada = IndicePISOrigem = IndicePISEntrada = -1;
  Aba = TAba::ICMS;
}

void TfrmRelacaoTributosLogic::Padroes()
{
  for (const char* campo : {"ZERAICMS", "ZERAIPI", "ZERAPIS", "ZERACOFINS"}) cdsCad.FieldByName(campo).AsInteger(0);
}

void TfrmRelacaoTributosLogic::MarcaAba(TAba aba)
{
  Aba = aba;
}

void TfrmRelacaoTributosLogic::MarcaCodificacao(bool origem, bool cst, bool marcado)
{
  TLadoICMS& lado = origem ? ICMSOrigem : ICMSEntrada;
  lado.CST = cst ? marcado : !marcado;
  origem ? PegaOrigemICMSOrigem() : PegaOrigemICMSEntrada();
}

void TfrmRelacaoTributosLogic::EscolheCST(bool origem, int indice)
{
  (origem ? ICMSOrigem : ICMSEntrada).IndiceCST = indice;
  origem ? PegaOrigemICMSOrigem() : PegaOrigemICMSEntrada();
}

void TfrmRelacaoTributosLogic::EscolheCSOSN(bool origem, int indice)
{
  (origem ? ICMSOrigem : ICMSEntrada).IndiceCSOSN = indice;
  origem ? PegaOrigemICMSOrigem() : PegaOrigemICMSEntrada();
}

void TfrmRelacaoTributosLogic::EscolheOrigem(bool origem, int indice)
{
  (origem ? ICMSOrigem : ICMSEntrada).IndiceOrigem = indice;
  origem ? PegaOrigemICMSOrigem() : PegaOrigemICMSEntrada();
}

void TfrmRelacaoTributosLogic::EscolheIPI(bool origem, int indice)
{
  (origem ? IndiceIPIOrigem : IndiceIPIEntrada) = indice;
  origem ? PegaCSTIPIOrigem() : PegaCSTIPIEntrada();
}

void TfrmRelacaoTributosLogic::EscolhePISCofins(bool origem, int indice)
{
  (origem ? IndicePISOrigem : IndicePISEntrada) = indice;
  origem ? PegaPISCofinsOrigem() : PegaPISCofinsEntrada();
}

void TfrmRelacaoTributosLogic::Escreve(const char* campo, const std::string& codigo)
{
  if (!cdsCad.Active()) return;
  if (codigo.empty()) cdsCad.FieldByName(campo).Clear();
  else cdsCad.FieldByName(campo).AsString(codigo);
}

void TfrmRelacaoTributosLogic::PegaICMS(TLadoICMS& lado, const char* campo)
{
  // Only the list of the ticked codification counts: the other one loses its choice.
  std::string codigo = Prefixo(TListasTributos::Origens(), lado.IndiceOrigem, 1);
  if (lado.CST) {
    lado.IndiceCSOSN = -1;
    codigo += Prefixo(TListasTributos::CSTICMS(), lado.IndiceCST, 2);
  } else {
    lado.IndiceCST = -1;
    codigo += Prefixo(TListasTributos::CSOSN(), lado.IndiceCSOSN, 3);
  }
  Escreve(campo, codigo);
}

void TfrmRelacaoTributosLogic::PegaOrigemICMSOrigem()
{
  PegaICMS(ICMSOrigem, "CST_ICMS_ORIGEM");
}

void TfrmRelacaoTributosLogic::PegaOrigemICMSEntrada()
{
  PegaICMS(ICMSEntrada, "CST_ICMS_DESTINO");
}

void TfrmRelacaoTributosLogic::PegaCSTIPIOrigem()
{
  Escreve("CST_IPI_ORIGEM", Prefixo(TListasTributos::IPISaida(), IndiceIPIOrigem, 2));
}

void TfrmRelacaoTributosLogic::PegaCSTIPIEntrada()
{
  Escreve("CST_IPI_DESTINO", Prefixo(TListasTributos::IPIEntrada(), IndiceIPIEntrada, 2));
}

void TfrmRelacaoTributosLogic::PegaPISCofinsOrigem()
{
  const std::string codigo = Prefixo(TListasTributos::PISCofinsSaida(), IndicePISOrigem, 2);
  Escreve("CST_PIS_ORIGEM", codigo);
  Escreve("CST_COFINS_ORIGEM", codigo);
}

void TfrmRelacaoTributosLogic::PegaPISCofinsEntrada()
{
  const std::string codigo = Prefixo(TListasTributos::PISCofinsEntrada(), IndicePISEntrada, 2);
  Escreve("CST_PIS_DESTINO", codigo);
  Escreve("CST_COFINS_DESTINO", codigo);
}

std::optional<TFalhaValidacao> TfrmRelacaoTributosLogic::Checa()
{
  auto texto = [this](const char* campo) {
    const db::TClientField& f = cdsCad.FieldByName(campo);
    return f.IsNull() ? std::string() : Trim(f.AsString());
  };
  auto falha = [](std::string mensagem) {
    TFalhaValidacao f;
    f.Mensagem = std::move(mensagem);
    return f;
  };
  const struct {
    const char* campo;
    const char* mensagem;
  } unicos[] = {{"CST_ICMS_ORIGEM", "Já existe essa combinação de ICMS"},
                {"CST_IPI_ORIGEM", "Já existe essa combinação de IPI"},
                {"CST_PIS_ORIGEM", "Já existe essa combinação de PIS/Cofins"}};
  for (const auto& u : unicos) {
    // A relation that leaves a tax out does not clash with another that leaves it out too.
    const std::string codigo = texto(u.campo);
    if (codigo.empty()) continue;
    db::ClientDataSet outros;
    Consulta(outros, std::string("SELECT COUNT(*) AS N FROM TRIBUTACAO_RELACAO WHERE ") + u.campo + " = :CODIGO",
             {Variant(codigo)});
    if (outros.FieldByName("N").AsInteger() > 0) return falha(u.mensagem);
  }
  const struct {
    const char* origem;
    const char* destino;
    const char* mensagem;
  } pares[] = {{"CST_ICMS_ORIGEM", "CST_ICMS_DESTINO", "Preencha o CST de ICMS corretamente."},
               {"CST_IPI_ORIGEM", "CST_IPI_DESTINO", "Preencha o CST de IPI corretamente."},
               {"CST_PIS_ORIGEM", "CST_PIS_DESTINO", "Preencha o CST de PIS corretamente."},
               {"CST_COFINS_ORIGEM", "CST_COFINS_DESTINO", "Preencha o CST de COFINS corretamente."}};
  for (const auto& p : pares)
    if (texto(p.origem).empty() != texto(p.destino).empty()) return falha(p.mensagem);
  return std::nullopt;
}
