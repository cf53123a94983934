#include "core/payments/uCobranca.h"

#include "core/documents/uDadosRelatorio.h"
#include "core/documents/uRelatorio.h"
#include "core/startup/uTransacaoPrincipal.h"

#include "payments/boleto/layouts/REVuBanco.h"

#include "platform/db/Query.h"
#include "platform/report/ReportFinder.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The print settings of company `empresa` for boletos.
struct TImpressaoBoleto {
  bool Direto = false;
  std::string Impressora;
  int Copias = 1;
};

TImpressaoBoleto ConfigImpressao(TdmConnection& dm, int empresa)
{
  db::Query q(dm.FDConnection1, &dm.FDTransaction1);
  q.SQL("SELECT FIN_IMPRIMEBOLETODIRETO, FIN_IMPRESSORABOLETO, FIN_BOLETOCOPIAS FROM CONFIG WHERE IDEMPRESA = :E");
  q.ParamByName("E").AsInteger(empresa);
  q.Open();
  TImpressaoBoleto r;
  if (!q.Eof()) {
    r.Direto = q.FieldByName("FIN_IMPRIMEBOLETODIRETO").AsInteger() == 1;
    r.Impressora = q.FieldByName("FIN_IMPRESSORABOLETO").AsString();
    r.Copias = q.FieldByName("FIN_BOLETOCOPIAS").IsNull() ? 1 : q.FieldByName("FIN_BOLETOCOPIAS").AsInteger();
  }
  return r;
}

// The folder of the program's reports and files.
std::string PastaBase(TdmConnection& dm) { return TRelatorio(dm).ShowArquivos(); }

TREVuTipoOcorrencia Ocorrencia(int tipo, TREVuTipoOcorrencia atual)
{
  switch (tipo) {
  case 0: return TREVuTipoOcorrencia::toRemessaRegistrar;
  case 1: return TREVuTipoOcorrencia::toRemessaProtestar;
  case 2: return TREVuTipoOcorrencia::toRemessaBaixar;
  case 3: return TREVuTipoOcorrencia::toRemessaAlterarVencimento;
  default: return atual;
  }
}

// Fills the component from the current row of BUSCA_BOLETO and adds its title.
TREVuTitulo& CarregaLinha(TdmConnection& dm, const db::Query& q, const TImpressaoBoleto& imp, bool comParcelas,
                          bool aparaContaDigito)
{
  TREVuBoleto& BOLETO = *dm.BOLETO;
  TREVuBoletoFCFR& FRBOLETO = *dm.FRBOLETO;
  const auto texto = [&](const char* c) { return q.FieldByName(c).AsString(); };
  const auto nulo = [&](const char* c) { return q.FieldByName(c).IsNull(); };
  const auto inteiro = [&](const char* c) { return q.FieldByName(c).AsInteger(); };

  switch (q.FieldByName("LAYOUTCNAB").IsNull() ? -1 : inteiro("LAYOUTCNAB")) {
  case 0: BOLETO.LayoutRemessa = TREVuLayoutRemessa::c240; break;
  case 1: BOLETO.LayoutRemessa = TREVuLayoutRemessa::c400; break;
  default: break;
  }
  BOLETO.Banco().SetTipoCobranca(static_cast<TREVuTipoCobranca>(inteiro("TIPOBANCO")));
  const std::string codigoCedente = texto("CodigoCedente");
  if (codigoCedente.size() == 7) {
    BOLETO.Banco().SetLayoutVersaoArquivo(107);
    BOLETO.Banco().SetLayoutVersaoLote(67);
  }
  const std::string modelo = nulo("FastReportFile") ? "BoletoNovo" : texto("FastReportFile");
  FRBOLETO.FastReportFile =
      report::FindReportTemplate(modelo, PastaBase(dm), IncludeTrailingPathDelimiter(ExecutableDir())).Path;
  FRBOLETO.SetDirLogo(PastaBase(dm) + (inteiro("DirLogo") == 1 ? "Relatorios/Logos/PretoBranco/"
                                                                   : "Relatorios/Logos/Colorido/"));
  FRBOLETO.LayOut = static_cast<TREVuBolLayOut>(nulo("LayOut") ? 0 : inteiro("LayOut"));
  FRBOLETO.MostrarPreview = !imp.Direto;
  FRBOLETO.Impressora = imp.Impressora;
  FRBOLETO.PrinterName = imp.Impressora;
  FRBOLETO.SetNumCopias(imp.Copias);

  TREVuCedente& c = BOLETO.Cedente();
  c.DigitoVerificadorAgenciaConta = texto("DIGITOVERIFICADOR");
  c.Nome = texto("Nome");
  c.CodigoCedente = codigoCedente;
  c.CodigoTransmissao = texto("CodigoTransmissao");
  c.SetAgencia(texto("Agencia"));
  c.AgenciaDigito = Trim(texto("AgenciaDigito"));
  c.SetConta(texto("Conta"));
  c.ContaDigito = aparaContaDigito ? Trim(texto("ContaDigito")) : texto("ContaDigito");
  c.Modalidade = texto("Modalidade");
  c.Convenio = texto("Convenio");
  c.Logradouro = texto("Logradouro");
  c.NumeroRes = texto("NumeroRes");
  c.Complemento = texto("Complemento");
  c.Bairro = texto("Bairro");
  c.Cidade = texto("Cidade");
  c.UF = texto("UF");
  c.CEP = texto("CEP");
  c.Telefone = texto("Telefone");
  c.TipoCarteira = static_cast<TREVuTipoCarteira>(inteiro("TipoCarteira"));
  c.CaracTitulo = static_cast<TREVuCaracTitulo>(inteiro("CaracTitulo"));
  c.ResponEmissao = static_cast<TREVuResponEmissao>(nulo("ResponEmissao") ? 0 : inteiro("ResponEmissao"));
  const std::string cnpj = Trim(texto("CNPJCPF"));
  c.TipoInscricao = cnpj.size() < 12 ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
  c.SetCNPJCPF(cnpj);
  c.TipoDocumento = TREVuTipoDocumento::Tradicional;

  TREVuTitulo& t = BOLETO.CriarTituloNaLista();
  t.SetVencimento(q.FieldByName("Vencimento").AsDate());
  t.DataDocumento = q.FieldByName("DataDocumento").AsDate();
  t.DataProcessamento = q.FieldByName("DataProcessamento").AsDate();
  t.NumeroDocumento = texto("NumeroDocumento");
  t.EspecieDoc = texto("EspecieDoc");
  t.EspecieMod = texto("EspecieMod");
  t.SetCarteira(texto("Carteira"));
  t.SetNossoNumero(texto("NossoNumero"));
  t.SetValorDocumento(q.FieldByName("ValorDocumento").AsCurrency());
  t.ValorAbatimento = q.FieldByName("ValorAbatimento").AsCurrency();
  t.PercentualMulta = q.FieldByName("PercentualMulta").AsFloat();
  if (comParcelas) {
    t.SetTotalParcelas(inteiro("TOTALPARCELAS"));
    t.SetParcela(inteiro("Parcela"));
  }
  t.Aceite = inteiro("Aceite") == 1 ? TREVuAceiteTitulo::atSim : TREVuAceiteTitulo::atNao;
  if (!nulo("DATALIMITEPGTO")) t.DataLimitePagto = q.FieldByName("DATALIMITEPGTO").AsDate();
  if (!nulo("DATAPROTESTO")) t.SetDataProtesto(q.FieldByName("DATAPROTESTO").AsDate());
  if (!nulo("LocalPagamento")) t.LocalPagamento = texto("LocalPagamento");
  if (!nulo("ValorMoraJuros")) t.ValorMoraJuros = q.FieldByName("ValorMoraJuros").AsFloat();
  if (!nulo("DataMoraJuros")) t.DataMoraJuros = q.FieldByName("DataMoraJuros").AsDate();
  if (!nulo("DataDesconto")) t.DataDesconto = q.FieldByName("DataDesconto").AsDate();
  if (!nulo("DataAbatimento")) t.DataAbatimento = q.FieldByName("DataAbatimento").AsDate();
  if (q.FieldByName("ValorDesconto").AsCurrency() != Currency()) t.ValorDesconto = q.FieldByName("ValorDesconto").AsCurrency();
  if (!nulo("Mensagem")) t.Mensagem.SetText(texto("Mensagem"));
  const char* const instrucoes[] = {"Instrucao1", "Instrucao2", "Instrucao3"};
  std::string* const destinos[] = {&t.Instrucao1, &t.Instrucao2, &t.Instrucao3};
  for (int i = 0; i < 3; ++i)
    if (!nulo(instrucoes[i])) *destinos[i] = texto(instrucoes[i]);
  for (const std::string* s : destinos)
    if (!s->empty()) t.Mensagem.Add(*s);

  TREVuSacado& s = t.Sacado();
  s.NomeSacado = texto("SacadoNomeSacado");
  s.CNPJCPF = texto("SacadoCNPJCPF");
  s.Logradouro = texto("SacadoLogradouro");
  s.Numero = texto("SacadoNumero");
  s.Bairro = texto("SacadoBairro");
  s.Cidade = texto("SacadoCidade");
  s.UF = texto("SacadoUF");
  s.CEP = texto("SacadoCEP");
  s.Pessoa = Trim(s.CNPJCPF).size() >= 12 ? TREVuPessoa::pJuridica : TREVuPessoa::pFisica;
  return t;
}

// Builds the titles of `chave` into the list; with `pdf`, the PDF of each as it is added.
void Constroi(TdmConnection& dm, int empresa, const TChaveCobranca& chave, int codigo, bool imprimindo, bool pdf)
{
  TREVuBoleto& BOLETO = *dm.BOLETO;
  TREVuBoletoFCFR& FRBOLETO = *dm.FRBOLETO;
  const TImpressaoBoleto imp = ConfigImpressao(dm, empresa);
  db::Query q(dm.FDConnection1, &dm.FDTransaction1);
  q.SQL(std::string("SELECT B.*, D.TIPOOCORRENCIA AS OCORRENCIA FROM BUSCA_BOLETO(:PARAM1, :PARAM2, :PARAM3, "
                    ":PARAM4, :PARAM5) B JOIN DUPLICATAS D ON D.CODIGO = CAST(B.\"NossoNumero\" AS INTEGER)") +
        (codigo >= 1 ? " WHERE D.CODIGO = :CODIGO" : ""));
  q.ParamByName("PARAM1").AsInteger(chave.DOCUMENTO);
  q.ParamByName("PARAM2").AsInteger(chave.DUPLICATA);
  q.ParamByName("PARAM3").AsInteger(chave.PESSOA);
  q.ParamByName("PARAM4").AsInteger(chave.IDNF);
  q.ParamByName("PARAM5").AsCurrency(chave.VALORDOCUMENTO);
  if (codigo >= 1) q.ParamByName("CODIGO").AsInteger(codigo);
  db::Query u(dm.FDConnection1, &dm.FDTransaction1);
  u.SQL("UPDATE DUPLICATAS SET NOSSONUMERO = :NOSSO WHERE CODIGO = :CODIGO");
  for (q.Open(); !q.Eof(); q.Next()) {
    TREVuTitulo& t = CarregaLinha(dm, q, imp, !imprimindo, imprimindo);
    if (codigo >= 1)
      t.OcorrenciaOriginal().Tipo = Ocorrencia(q.FieldByName("OCORRENCIA").AsInteger(), t.OcorrenciaOriginal().Tipo);
    const int instalment = std::stoi(q.FieldByName("NossoNumero").AsString());
    u.ParamByName("NOSSO").AsString(BOLETO.Banco().MontarCampoNossoNumero(t));
    u.ParamByName("CODIGO").AsInteger(instalment);
    u.ExecSQL();
    if (pdf) {
      FRBOLETO.Filtro = TREVuBoletoFCFiltro::fiPDF;
      FRBOLETO.MostrarPreview = false;
      FRBOLETO.MostrarSetup = false;
      FRBOLETO.PrinterName.clear();
      FRBOLETO.SetNomeArquivo(IncludeTrailingPathDelimiter(ExecutableDir()) + "Arquivos/" +
                              std::to_string(instalment) + ".pdf");
      // Each instalment's file holds its own boleto under the name the e-mail routine looks for.
      FRBOLETO.CalcularNomeArquivoPDFIndividual = false;
      ForceDirectories(IncludeTrailingPathDelimiter(ExecutableDir()) + "Arquivos");
      FRBOLETO.GerarPDF(BOLETO.ListadeBoletos().Count() - 1);
    }
  }
  q.Close();
  dm.Commit();
}

void Falha(TdmConnection& dm, const std::exception& e)
{
  dm.Mensagem().MostraMensagem(eMSG::ERR_OTHER, "não foi possível enviar a solicitação!", "OPS, ALGO DEU ERRADO!",
                               e.what());
}

bool Sim(TdmConnection& dm, const std::string& pergunta)
{
  return dm.Mensagem().MostraMensagem(eMSG::CONF_OTHER, pergunta) == 6;
}

// A template name counts only when it is longer than one character.
bool Definido(const std::string& modelo) { return Trim(modelo).size() > 1; }

// Puts the report runner in its direct-print mode (no preview, no print dialog) on `impressora`
// with `copias`, for as long as it lives; the previous mode comes back after.
class TImpressaoDireta {
public:
  TImpressaoDireta(TRelatorio& rel, const std::string& impressora, int copias)
      : m_rel(rel), m_anterior(rel.Dm().PerguntaRel)
  {
    rel.Dm().PerguntaRel = {true, impressora, true};
    rel.Copias = std::max(1, copias);
  }
  ~TImpressaoDireta()
  {
    m_rel.Dm().PerguntaRel = m_anterior;
    m_rel.Copias = 1;
  }
  TImpressaoDireta(const TImpressaoDireta&) = delete;
  TImpressaoDireta& operator=(const TImpressaoDireta&) = delete;

private:
  TRelatorio& m_rel;
  TPerguntaRel m_anterior;
};

// Runs `modelo` through the runner, directly when `direto`.
void Executa(TRelatorio& rel, const std::string& modelo, bool direto, const std::string& impressora = {},
             int copias = 1)
{
  std::optional<TImpressaoDireta> modo;
  if (direto) modo.emplace(rel, impressora, copias);
  rel.Dm().prmRelatorio = modelo;
  rel.ShowReport();
}

// The CONFIG columns of a company, Null when it has no row.
std::vector<Variant> LeConfig(TdmConnection& dm, int empresa, const std::vector<std::string>& colunas)
{
  std::string sql;
  for (const std::string& c : colunas) sql += (sql.empty() ? "" : ", ") + c;
  db::Query q(dm.FDConnection1, &dm.FDTransaction1);
  q.SQL("SELECT " + sql + " FROM CONFIG WHERE IDEMPRESA = :E");
  q.ParamByName("E").AsInteger(empresa);
  q.Open();
  std::vector<Variant> r(colunas.size());
  for (size_t i = 0; i < colunas.size() && !q.Eof(); ++i) r[i] = q.Fields(static_cast<int>(i)).AsVariant();
  return r;
}

void ParametrosChave(db::Query& q, const TChaveCobranca& chave)
{
  q.ParamByName("DOCUMENTO").AsInteger(chave.DOCUMENTO);
  q.ParamByName("DUPLICATA").AsInteger(chave.DUPLICATA);
  q.ParamByName("PESSOA").AsInteger(chave.PESSOA);
  q.ParamByName("IDNF").AsInteger(chave.IDNF);
  q.ParamByName("VALORDOCUMENTO").AsCurrency(chave.VALORDOCUMENTO);
}

constexpr const char* kFiltroChave =
    "D.TIPO = 'R' AND D.DOCUMENTO = :DOCUMENTO AND D.DUPLICATA = :DUPLICATA AND D.PESSOA = :PESSOA "
    "AND COALESCE(D.IDNF, 0) = :IDNF AND D.VALORDOCUMENTO = :VALORDOCUMENTO";

// The report prints of a receivable differ in their receivables, their settings and what a plan
// without a template gives.
struct TTipoRelatorio {
  const char* Direto;
  const char* Impressora;
  const char* Copias;
  bool LimpaVariaveis;
  bool TodasParcelas;
  bool ExigeModelo;
};
constexpr TTipoRelatorio kDuplicata{"FIN_IMPRIMEDPLDIRETO", "FIN_IMPRESSORADPL", "FIN_DPLCOPIAS", true, false, true};
constexpr TTipoRelatorio kCarne{"FIN_IMPRIMECARNEDIRETO", "FIN_IMPRESSORACARNE", "FIN_CARNECOPIAS", false, true, true};
constexpr TTipoRelatorio kCarteira{"FIN_IMPRIMECARTEIRADIRETO", "FIN_IMPRESSORACARTEIRA", "FIN_CARTEIRACOPIAS", false,
                                   false, false};

void ImprimeRelatorioDPL(TRelatorio& rel, const TCobrancaContexto& ctx, const TTipoRelatorio& tipo,
                         const TChaveCobranca& chave, db::ClientDataSet* dados, int codigo)
{
  TdmConnection& dm = rel.Dm();
  if (!PermiteImprimirCobranca(dm, ctx.Empresa, ctx.BaixaAberta)) return;
  if (tipo.LimpaVariaveis) rel.LimpaVarRel();
  rel.LimpaPrinterOption();
  db::ClientDataSet proprios;
  if (!dados) {
    db::Query q(dm.FDConnection1, &dm.FDTransaction1);
    q.SQL(std::string("SELECT D.*, P.RELATORIO FROM DUPLICATAS D LEFT JOIN PLANOVENDA P ON P.ID = D.IDPLANOVENDA "
                      "WHERE ") +
          kFiltroChave + (!tipo.TodasParcelas && codigo > 0 ? " AND D.CODIGO = :CODIGO" : "") +
          " ORDER BY D.PARCELA, D.CODIGO");
    ParametrosChave(q, chave);
    if (!tipo.TodasParcelas && codigo > 0) q.ParamByName("CODIGO").AsInteger(codigo);
    proprios.Open(q);
    dados = &proprios;
  }
  const std::string modelo = dados->IsEmpty() ? std::string() : dados->FieldByName("RELATORIO").AsString();
  if (!Definido(modelo)) {
    if (tipo.ExigeModelo) throw Exception("não foi encontrado arquivo de relatório para essa cobrança!!!");
    return;
  }
  const std::vector<Variant> config = LeConfig(dm, ctx.Empresa, {tipo.Direto, tipo.Impressora, tipo.Copias});
  const bool direto = config[0].AsInteger() == 1;
  const TDadosRelatorio ligacao(rel, "REL_DPL", *dados);
  Executa(rel, Trim(modelo), direto, direto ? config[1].AsString() : std::string(),
          direto && !config[2].IsNull() ? config[2].AsInteger() : 1);
}

template <class F>
void Protegido(TdmConnection& dm, F&& trabalho) noexcept
{
  try {
    trabalho();
  } catch (const std::exception& e) {
    Falha(dm, e);
  }
}

// The contract of a plan over `dados`.
void ImprimeContrato(TRelatorio& rel, const TCobrancaContexto& ctx, db::ClientDataSet& dados,
                     const std::string& modelo, const std::string& pergunta)
{
  rel.LimpaVarRel();
  rel.LimpaPrinterOption();
  const TDadosRelatorio ligacao(rel, "REL_DPL", dados);
  const bool direto = LeConfig(rel.Dm(), ctx.Empresa, {"NF_CONTRATODIRETO"})[0].AsInteger() != 0;
  if (direto || Sim(rel.Dm(), pergunta)) Executa(rel, Trim(modelo), direto);
}

// The packing list of document `idnf` with the label rows `etiquetas`.
void ImprimeRomaneio(TRelatorio& rel, const TCobrancaContexto& ctx, int idnf, const std::string& modelo,
                     db::ClientDataSet* etiquetas)
{
  TdmConnection& dm = rel.Dm();
  db::Query q(dm.FDConnection1, &dm.FDTransaction1);
  q.SQL("SELECT * FROM NF WHERE CODIGO = :IDNF");
  q.ParamByName("IDNF").AsInteger(idnf);
  db::ClientDataSet orcamento;
  orcamento.Open(q);
  const TDadosRelatorio ligacaoNota(rel, "ORCAMENTO", orcamento);
  dm.param_morvanex = "EMPRESA";
  dm.param_valor = std::to_string(idnf);
  std::optional<TDadosRelatorio> ligacaoEtiquetas;
  if (etiquetas) ligacaoEtiquetas.emplace(rel, "ETIQUETA", *etiquetas);
  const bool direto = LeConfig(dm, ctx.Empresa, {"NF_ROMANEIODIRETO"})[0].AsInteger() != 0;
  if (direto || Sim(dm, "Deseja imprimir o romaneio?")) Executa(rel, Trim(modelo), direto);
}

void ImprimeUma(TRelatorio& rel, const TCobrancaContexto& ctx, const TChaveCobranca& chave, db::ClientDataSet* etiquetas,
                int codigo)
{
  TdmConnection& dm = rel.Dm();
  db::ClientDataSet linhas;
  {
    db::Query q(dm.FDConnection1, &dm.FDTransaction1);
    q.SQL(std::string("SELECT D.*, P.TIPOCOBRANCA, P.RELATORIOCONTRATO, P.IMPRIMECONTRATO, P.IMPRIMEROMANEIO, "
                      "P.RELATORIOROMANEIO FROM DUPLICATAS D LEFT JOIN PLANOVENDA P ON P.ID = D.IDPLANOVENDA WHERE ") +
          kFiltroChave + " AND D.SALDO > 0" + (codigo > 0 ? " AND D.CODIGO = :CODIGO" : "") +
          " ORDER BY D.PARCELA, D.CODIGO");
    ParametrosChave(q, chave);
    if (codigo > 0) q.ParamByName("CODIGO").AsInteger(codigo);
    linhas.Open(q);
  }
  if (linhas.IsEmpty()) return;
  linhas.First();
  const int tipo = linhas.FieldByName("TIPOCOBRANCA").AsInteger();
  const std::string contrato = linhas.FieldByName("RELATORIOCONTRATO").AsString();
  const bool imprimeContrato = linhas.FieldByName("IMPRIMECONTRATO").AsInteger() == 1 && Definido(contrato);
  const std::string romaneio = linhas.FieldByName("RELATORIOROMANEIO").AsString();
  const bool imprimeRomaneio = linhas.FieldByName("IMPRIMEROMANEIO").AsInteger() == 1 && Definido(romaneio);

  if (imprimeContrato) ImprimeContrato(rel, ctx, linhas, contrato, "Deseja imprimir o contrato?");
  switch (static_cast<TTipoCobranca>(tipo)) {
  case TTipoCobranca::Boleto:
    ImprimeCobrancaBoleto(dm, ctx.Empresa, chave, false, codigo, ctx.BaixaAberta);
    break;
  case TTipoCobranca::Carteira: ImprimeCobrancaCarteira(rel, ctx, chave, codigo); break;
  case TTipoCobranca::Cheque: RegistraChequeCobranca(dm, ctx, chave); break;
  case TTipoCobranca::Duplicata:
    Protegido(dm, [&] { ImprimeCobrancaDuplicata(rel, ctx, chave, nullptr, codigo); });
    break;
  case TTipoCobranca::Carne: ImprimeCobrancaCarne(rel, ctx, chave); break;
  }
  if (imprimeRomaneio) ImprimeRomaneio(rel, ctx, chave.IDNF, romaneio, etiquetas);
}

void ImprimeSelecionadas(TRelatorio& rel, const TCobrancaContexto& ctx, db::ClientDataSet* etiquetas)
{
  TdmConnection& dm = rel.Dm();
  db::ClientDataSet tabela;
  try {
    db::Query q(dm.FDConnection1, &dm.FDTransaction1);
    q.SQL("SELECT C.NOME, P.TIPOCOBRANCA, P.RELATORIOCONTRATO, P.IMPRIMECONTRATO, P.IMPRIMEROMANEIO, "
          "P.RELATORIOROMANEIO, P.RELATORIO, D.* FROM DUPLICATAS D LEFT JOIN PLANOVENDA P ON P.ID = D.IDPLANOVENDA "
          "LEFT JOIN PESSOAS C ON C.CODIGO = D.PESSOA WHERE D.CODIGO = :CODIGO AND D.SALDO > 0");
    for (const TImprimeDPL& s : ctx.Selecionadas) {
      q.ParamByName("CODIGO").AsInteger(s.IDDuplicata);
      q.Open();
      if (!tabela.Active()) {
        std::vector<db::TFieldDef> campos;
        for (int i = 0; i < q.FieldCount(); ++i)
          campos.push_back({q.Fields(i).FieldName(), q.Fields(i).DataType(), q.Fields(i).Size(), q.Fields(i).Scale()});
        tabela.CreateDataSet(std::move(campos));
      }
      for (; !q.Eof(); q.Next()) {
        tabela.Append();
        for (int i = 0; i < q.FieldCount(); ++i) tabela.Fields(i).SetValue(q.Fields(i).AsVariant());
        tabela.Post();
      }
      q.Close();
    }
  } catch (const std::exception& e) {
    Falha(dm, e);
    return;
  }
  if (tabela.IsEmpty()) return;

  // The contract once per run of one receivable number and collection kind.
  std::optional<std::pair<int, int>> ultimoContrato;
  const int linhas = tabela.RecordCount();
  for (int i = 1; i <= linhas; ++i) {
    tabela.SetRecNo(i);
    const std::string contrato = tabela.FieldByName("RELATORIOCONTRATO").AsString();
    if (tabela.FieldByName("IMPRIMECONTRATO").AsInteger() != 1 || !Definido(contrato)) continue;
    const std::pair<int, int> par{tabela.FieldByName("TIPOCOBRANCA").AsInteger(),
                                  tabela.FieldByName("DUPLICATA").AsInteger()};
    if (ultimoContrato == par) continue;
    ultimoContrato = par;
    const std::string nome = tabela.FieldByName("NOME").AsString();
    ImprimeContrato(rel, ctx, tabela, contrato, "Deseja imprimir o contrato ?\r\n" + nome);
  }

  tabela.Last();
  Protegido(dm, [&] { ImprimeCobrancaDuplicata(rel, ctx, {}, &tabela, 0); });

  // The packing list once per run of one document.
  int ultimaNota = 0;
  for (int i = 1; i <= linhas; ++i) {
    tabela.SetRecNo(i);
    const int idnf = tabela.FieldByName("IDNF").AsInteger();
    const std::string romaneio = tabela.FieldByName("RELATORIOROMANEIO").AsString();
    if (idnf <= 0 || idnf == ultimaNota) continue;
    if (tabela.FieldByName("IMPRIMEROMANEIO").AsInteger() != 1 || !Definido(romaneio)) continue;
    ultimaNota = idnf;
    ImprimeRomaneio(rel, ctx, idnf, romaneio, etiquetas);
  }
}

}  // namespace

TChaveCobranca ChaveCobranca(const db::Query& q)
{
  return {q.FieldByName("DOCUMENTO").AsInteger(), q.FieldByName("DUPLICATA").AsInteger(),
          q.FieldByName("PESSOA").AsInteger(), q.FieldByName("IDNF").IsNull() ? 0 : q.FieldByName("IDNF").AsInteger(),
          q.FieldByName("VALORDOCUMENTO").AsCurrency()};
}

bool PermiteImprimirCobranca(TdmConnection& dm, int empresa, bool baixaAberta)
{
  if (baixaAberta) return true;
  db::Query q(dm.FDConnection1, &dm.FDTransaction1);
  q.SQL("SELECT NFE_IMPRIMEDPL FROM CONFIG WHERE IDEMPRESA = :E");
  q.ParamByName("E").AsInteger(empresa);
  q.Open();
  return !q.Eof() && q.FieldByName("NFE_IMPRIMEDPL").AsInteger() != 0;
}

void MontaBoleto(TdmConnection& dm, int empresa, const TChaveCobranca& chave, int codigo)
{
  dm.BOLETO->LayoutRemessa = TREVuLayoutRemessa::c240;
  Constroi(dm, empresa, chave, codigo, false, false);
}

void ImprimeCobrancaBoleto(TdmConnection& dm, int empresa, const TChaveCobranca& chave, bool pdf, int codigo,
                           bool baixaAberta) noexcept
{
  Protegido(dm, [&] {
    if (!PermiteImprimirCobranca(dm, empresa, baixaAberta)) return;
    TREVuBoleto& BOLETO = *dm.BOLETO;
    BOLETO.LayoutRemessa = TREVuLayoutRemessa::c240;
    BOLETO.ListadeBoletos().Clear();
    Constroi(dm, empresa, chave, codigo, true, pdf);
    if (!pdf && BOLETO.ListadeBoletos().Count() > 0) {
      dm.FRBOLETO->Filtro = TREVuBoletoFCFiltro::fiNenhum;
      dm.FRBOLETO->Imprimir();
    }
  });
}

bool CarregaBoletosRemessa(TdmConnection& dm, int empresa, int idBoleto, int codigo, TDateTime hoje)
{
  struct TLinha {
    TChaveCobranca chave;
    int codigo;
  };
  std::vector<TLinha> linhas;
  {
    db::Query q(dm.FDConnection1, &dm.FDTransaction1);
    q.SQL("SELECT D.CODIGO, D.DOCUMENTO, D.DUPLICATA, D.PESSOA, COALESCE(D.IDNF, 0) AS IDNF, D.VALORDOCUMENTO "
          "FROM DUPLICATAS D LEFT JOIN PLANOVENDA P ON P.ID = D.IDPLANOVENDA "
          "WHERE D.TIPO = 'R' AND COALESCE(D.CANCELADO, 0) = 0 AND COALESCE(D.AGRUPADO, 0) = 0 "
          "AND D.EMISSAO <= :HOJE AND COALESCE(TRIM(D.NOSSONUMERO), '') = '' "
          "AND ((:IDBOLETO > 0 AND P.IDBOLETO = :IDBOLETO) OR (:CODIGO > 0 AND D.CODIGO = :CODIGO)) "
          "ORDER BY D.CODIGO");
    q.ParamByName("HOJE").AsDate(hoje);
    q.ParamByName("IDBOLETO").AsInteger(idBoleto);
    q.ParamByName("CODIGO").AsInteger(codigo);
    for (q.Open(); !q.Eof(); q.Next())
      linhas.push_back({ChaveCobranca(q), q.FieldByName("CODIGO").AsInteger()});
  }
  for (const TLinha& l : linhas) MontaBoleto(dm, empresa, l.chave, l.codigo);
  return true;
}

void ImprimeCobrancaDuplicata(TRelatorio& rel, const TCobrancaContexto& ctx, const TChaveCobranca& chave,
                              db::ClientDataSet* dados, int codigo)
{
  if (dados) {
    ImprimeRelatorioDPL(rel, ctx, kDuplicata, chave, dados, codigo);
    return;
  }
  Protegido(rel.Dm(), [&] { ImprimeRelatorioDPL(rel, ctx, kDuplicata, chave, nullptr, codigo); });
}

void ImprimeCobrancaCarne(TRelatorio& rel, const TCobrancaContexto& ctx, const TChaveCobranca& chave) noexcept
{
  Protegido(rel.Dm(), [&] { ImprimeRelatorioDPL(rel, ctx, kCarne, chave, nullptr, 0); });
}

void ImprimeCobrancaCarteira(TRelatorio& rel, const TCobrancaContexto& ctx, const TChaveCobranca& chave,
                             int codigo) noexcept
{
  Protegido(rel.Dm(), [&] { ImprimeRelatorioDPL(rel, ctx, kCarteira, chave, nullptr, codigo); });
}

void RegistraChequeCobranca(TdmConnection& dm, const TCobrancaContexto& ctx, const TChaveCobranca& chave)
{
  db::Query q(dm.FDConnection1, &dm.FDTransaction1);
  q.SQL(std::string("SELECT D.* FROM DUPLICATAS D WHERE ") + kFiltroChave + " ORDER BY D.PARCELA, D.CODIGO");
  ParametrosChave(q, chave);
  db::ClientDataSet linhas;
  linhas.Open(q);
  for (linhas.First(); !linhas.Eof(); linhas.Next()) {
    const int cheque = linhas.FieldByName("IDCHEQUE").AsInteger();
    if (cheque > 0) {
      dm.Mensagem().MostraMensagem(eMSG::INF_OTHER,
                                   "Essa duplicata já possui cheque vinculado cód.: " + std::to_string(cheque));
      continue;
    }
    if (!ctx.AbreCheque) continue;
    TChequeCobranca c;
    c.IDPessoa = linhas.FieldByName("PESSOA").AsInteger();
    c.IDNF = linhas.FieldByName("IDNF").AsInteger();
    c.IDDocumento = linhas.FieldByName("DOCUMENTO").AsInteger();
    c.IDDuplicata = linhas.FieldByName("DUPLICATA").AsInteger();
    c.DataEmissao = linhas.FieldByName("EMISSAO").AsDateTime();
    c.DataVencimento = linhas.FieldByName("VENCIMENTO").AsDateTime();
    c.ValorParcela = linhas.FieldByName("VALORPARCELA").AsCurrency();
    c.IDCodigo = linhas.FieldByName("CODIGO").AsInteger();
    ctx.AbreCheque(c);
  }
}

void ImprimeCobranca(TRelatorio& rel, const TCobrancaContexto& ctx, const TChaveCobranca& chave, bool selecao,
                     db::ClientDataSet* etiquetas, int codigo) noexcept
{
  Protegido(rel.Dm(), [&] {
    if (selecao) {
      if (!ctx.Selecionadas.empty()) ImprimeSelecionadas(rel, ctx, etiquetas);
    } else {
      ImprimeUma(rel, ctx, chave, etiquetas, codigo);
    }
  });
}

bool ExcluiDuplicatasCartao(TdmConnection& dm, int idnf) noexcept
{
  try {
    return NaTransacaoPrincipal(dm, [&](db::Transaction& t) {
      db::Query q(dm.FDConnection1, &t);
      q.SQL("DELETE FROM DUPLICATAS WHERE IDNFCARTAO = :IDNF");
      q.ParamByName("IDNF").AsInteger(idnf);
      q.ExecSQL();
      return true;
    });
  } catch (...) {
    return false;
  }
}
