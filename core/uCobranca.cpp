#include "uCobranca.h"

#include "uRelatorio.h"

#include "payments/boleto/layouts/REVuBanco.h"

#include "platform/db/Query.h"
#include "platform/report/ReportFinder.h"
#include "platform/rtl/Paths.h"

#include <string>

namespace {

std::string Apara(const std::string& s)
{
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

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
TREVuTitulo& CarregaLinha(TdmConnection& dm, TBoletoCobranca& b, const db::Query& q, const TImpressaoBoleto& imp,
                          bool comParcelas, bool aparaContaDigito)
{
  const auto texto = [&](const char* c) { return q.FieldByName(c).AsString(); };
  const auto nulo = [&](const char* c) { return q.FieldByName(c).IsNull(); };
  const auto inteiro = [&](const char* c) { return q.FieldByName(c).AsInteger(); };

  switch (q.FieldByName("LAYOUTCNAB").IsNull() ? -1 : inteiro("LAYOUTCNAB")) {
  case 0: b.BOLETO.LayoutRemessa = TREVuLayoutRemessa::c240; break;
  case 1: b.BOLETO.LayoutRemessa = TREVuLayoutRemessa::c400; break;
  default: break;
  }
  b.BOLETO.Banco().SetTipoCobranca(static_cast<TREVuTipoCobranca>(inteiro("TIPOBANCO")));
  const std::string codigoCedente = texto("CodigoCedente");
  if (codigoCedente.size() == 7) {
    b.BOLETO.Banco().SetLayoutVersaoArquivo(107);
    b.BOLETO.Banco().SetLayoutVersaoLote(67);
  }
  const std::string modelo = nulo("FastReportFile") ? "BoletoNovo" : texto("FastReportFile");
  b.FRBOLETO.FastReportFile =
      report::FindReportTemplate(modelo, PastaBase(dm), IncludeTrailingPathDelimiter(ExecutableDir())).Path;
  b.FRBOLETO.SetDirLogo(PastaBase(dm) + (inteiro("DirLogo") == 1 ? "Relatorios/Logos/PretoBranco/"
                                                                   : "Relatorios/Logos/Colorido/"));
  b.FRBOLETO.LayOut = static_cast<TREVuBolLayOut>(nulo("LayOut") ? 0 : inteiro("LayOut"));
  b.FRBOLETO.MostrarPreview = !imp.Direto;
  b.FRBOLETO.Impressora = imp.Impressora;
  b.FRBOLETO.PrinterName = imp.Impressora;
  b.FRBOLETO.SetNumCopias(imp.Copias);

  TREVuCedente& c = b.BOLETO.Cedente();
  c.DigitoVerificadorAgenciaConta = texto("DIGITOVERIFICADOR");
  c.Nome = texto("Nome");
  c.CodigoCedente = codigoCedente;
  c.CodigoTransmissao = texto("CodigoTransmissao");
  c.SetAgencia(texto("Agencia"));
  c.AgenciaDigito = Apara(texto("AgenciaDigito"));
  c.SetConta(texto("Conta"));
  c.ContaDigito = aparaContaDigito ? Apara(texto("ContaDigito")) : texto("ContaDigito");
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
  const std::string cnpj = Apara(texto("CNPJCPF"));
  c.TipoInscricao = cnpj.size() < 12 ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
  c.SetCNPJCPF(cnpj);
  c.TipoDocumento = TREVuTipoDocumento::Tradicional;

  TREVuTitulo& t = b.BOLETO.CriarTituloNaLista();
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

  TREVuSacado& s = t.Sacado;
  s.NomeSacado = texto("SacadoNomeSacado");
  s.CNPJCPF = texto("SacadoCNPJCPF");
  s.Logradouro = texto("SacadoLogradouro");
  s.Numero = texto("SacadoNumero");
  s.Bairro = texto("SacadoBairro");
  s.Cidade = texto("SacadoCidade");
  s.UF = texto("SacadoUF");
  s.CEP = texto("SacadoCEP");
  s.Pessoa = Apara(s.CNPJCPF).size() >= 12 ? TREVuPessoa::pJuridica : TREVuPessoa::pFisica;
  return t;
}

// Builds the titles of `chave` into the list; with `pdf`, the PDF of each as it is added.
void Constroi(TdmConnection& dm, TBoletoCobranca& b, int empresa, const TChaveCobranca& chave, int codigo,
              bool imprimindo, bool pdf)
{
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
    TREVuTitulo& t = CarregaLinha(dm, b, q, imp, !imprimindo, imprimindo);
    if (codigo >= 1)
      t.OcorrenciaOriginal().Tipo = Ocorrencia(q.FieldByName("OCORRENCIA").AsInteger(), t.OcorrenciaOriginal().Tipo);
    const int instalment = std::stoi(q.FieldByName("NossoNumero").AsString());
    u.ParamByName("NOSSO").AsString(b.BOLETO.Banco().MontarCampoNossoNumero(t));
    u.ParamByName("CODIGO").AsInteger(instalment);
    u.ExecSQL();
    if (pdf) {
      b.FRBOLETO.Filtro = TREVuBoletoFCFiltro::fiPDF;
      b.FRBOLETO.MostrarPreview = false;
      b.FRBOLETO.MostrarSetup = false;
      b.FRBOLETO.PrinterName.clear();
      b.FRBOLETO.SetNomeArquivo(IncludeTrailingPathDelimiter(ExecutableDir()) + "Arquivos/" +
                                std::to_string(instalment) + ".pdf");
      // Each instalment's file holds its own boleto under the name the e-mail routine looks for.
      b.FRBOLETO.CalcularNomeArquivoPDFIndividual = false;
      ForceDirectories(IncludeTrailingPathDelimiter(ExecutableDir()) + "Arquivos");
      b.FRBOLETO.GerarPDF(b.BOLETO.ListadeBoletos().Count() - 1);
    }
  }
  q.Close();
  dm.Commit();
}

}  // namespace

bool PermiteImprimirCobranca(TdmConnection& dm, int empresa, bool baixaAberta)
{
  if (baixaAberta) return true;
  db::Query q(dm.FDConnection1, &dm.FDTransaction1);
  q.SQL("SELECT NFE_IMPRIMEDPL FROM CONFIG WHERE IDEMPRESA = :E");
  q.ParamByName("E").AsInteger(empresa);
  q.Open();
  return !q.Eof() && q.FieldByName("NFE_IMPRIMEDPL").AsInteger() != 0;
}

void MontaBoleto(TdmConnection& dm, TBoletoCobranca& b, int empresa, const TChaveCobranca& chave, int codigo)
{
  b.BOLETO.LayoutRemessa = TREVuLayoutRemessa::c240;
  Constroi(dm, b, empresa, chave, codigo, false, false);
}

void ImprimeCobrancaBoleto(TdmConnection& dm, TBoletoCobranca& b, int empresa, const TChaveCobranca& chave, bool pdf,
                           int codigo) noexcept
{
  try {
    if (!PermiteImprimirCobranca(dm, empresa)) return;
    b.BOLETO.LayoutRemessa = TREVuLayoutRemessa::c240;
    b.BOLETO.ListadeBoletos().Clear();
    Constroi(dm, b, empresa, chave, codigo, true, pdf);
    if (!pdf && b.BOLETO.ListadeBoletos().Count() > 0) {
      b.FRBOLETO.Filtro = TREVuBoletoFCFiltro::fiNenhum;
      b.FRBOLETO.Imprimir();
    }
  } catch (const std::exception& e) {
    dm.Mensagem().MostraMensagem(eMSG::ERR_OTHER, "não foi possível enviar a solicitação!", "OPS, ALGO DEU ERRADO!",
                                 e.what());
  }
}

bool CarregaBoletosRemessa(TdmConnection& dm, TBoletoCobranca& b, int empresa, int idBoleto, int codigo,
                           TDateTime hoje)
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
      linhas.push_back({{q.FieldByName("DOCUMENTO").AsInteger(), q.FieldByName("DUPLICATA").AsInteger(),
                         q.FieldByName("PESSOA").AsInteger(), q.FieldByName("IDNF").AsInteger(),
                         q.FieldByName("VALORDOCUMENTO").AsCurrency()},
                        q.FieldByName("CODIGO").AsInteger()});
  }
  for (const TLinha& l : linhas) MontaBoleto(dm, b, empresa, l.chave, l.codigo);
  return true;
}
