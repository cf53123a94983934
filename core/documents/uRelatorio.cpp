#include "core/documents/uRelatorio.h"

#include "core/documents/uConsultasVenda.h"
#include "core/routines/uDatabaseRoutines.h"
#include "core/routines/uFuncoes.h"
#include "core/screens/uMensagemLogic.h"
#include "core/routines/uValidacoes.h"

#include "platform/report/ReportFinder.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPreview.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

namespace {

const Variant& Arg(const std::vector<Variant>& args, size_t i)
{
  static const Variant kNull;
  return i < args.size() ? args[i] : kNull;
}

std::string Troca(std::string s, char de, char para)
{
  for (char& c : s)
    if (c == de) c = para;
  return s;
}

void SaidaPadrao(const report::TPreparedReport& rel, const report::TPrintOptions& op)
{
  if (op.Preview || op.ShowDialog) report::ShowReportWindow(rel, op);
  else report::PrintReport(rel, op);
}

}  // namespace

TRelatorio::TRelatorio(TdmConnection& dm) : m_dm(dm) {}

std::string TRelatorio::ShowArquivos() const
{
  std::string letra = "c:";
  if (m_dm.configini) letra = m_dm.configini->ReadString("CONFIG", "LetraMapea", "c:");
  const std::string base = Trim(letra).empty() ? ExecutableDir() : ResolvePath(letra);
  return IncludeTrailingPathDelimiter(base);
}

std::string TRelatorio::ConfigLogoEmpresa(const std::string& cnpj) const
{
  const std::string pasta = ResolvePath(ShowArquivos() + "Relatorios/Logos");
  std::string resultado;
  auto tenta = [&](const std::string& nome) {
    for (const char* ext : {".jpeg", ".jpg", ".png"}) {
      const std::string caminho = IncludeTrailingPathDelimiter(pasta) + nome + ext;
      if (FileExists(caminho)) resultado = caminho;
    }
  };
  tenta("LogoEmpresa");
  const std::string digitos = SomenteNumeros(cnpj);
  if (!digitos.empty()) tenta(digitos);
  return resultado;
}

std::string TRelatorio::ChavePix()
{
  // The company's first active PIX key; a base without the PIX table has none.
  try {
    db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
    q.SQL("SELECT FIRST 1 CHAVEPIX FROM BANCO_PIX WHERE ATIVO = 1 AND IDEMPRESA = :EMP");
    q.ParamByName("EMP").AsInteger(m_dm.Empresa);
    q.Open();
    return q.Eof() ? std::string() : Trim(q.FieldByName("CHAVEPIX").AsString());
  } catch (const std::exception&) {
    return {};
  }
}

void TRelatorio::LimpaVarRel(const std::optional<TJanelaRelatorio>& janela)
{
  frxRelatorio.Clear();
  frxRelatorio.SetConnection(&m_dm.FDConnection1);
  if (janela) {
    frxRelatorio.SetVariable("MORV_IDEMPRESA", Variant(janela->EmpresaLogada));
    frxRelatorio.SetVariable("MORV_IDUSUARIO", Variant(janela->IDFuncionario));
    frxRelatorio.SetVariable("MORV_IDLOCALESTOQUE", Variant(janela->LocalEstoque));
    frxRelatorio.SetVariable("MORV_RELATORIOS", Variant(ShowArquivos() + "Relatorios/"));
    frxRelatorio.SetVariable("MORV_LOGOEMPRESA", Variant(ConfigLogoEmpresa(janela->CNPJ)));
  }
  frxRelatorio.SetVariable("MORV_CHAVEPIX", Variant(ChavePix()));

  using Args = const std::vector<Variant>&;
  auto soNumeros = [](Args a) { return Variant(SomenteNumeros(Arg(a, 0).AsString())); };
  frxRelatorio.AddFunction("SONUMEROS", soNumeros);
  frxRelatorio.AddFunction("TIRAPONTO", [](Args a) { return Variant(TiraPontos(Arg(a, 0).AsString())); });
  frxRelatorio.AddFunction("VALOREXTENSO", [](Args a) {
    return Variant(ValorPorExtenso(true, Arg(a, 0).IsNull() ? 0.0 : Arg(a, 0).AsFloat()));
  });
  frxRelatorio.AddFunction("FORMATARCPFCNPJ",
                           [](Args a) { return Variant(FormataCPFCNPJ(SomenteNumeros(Arg(a, 0).AsString()))); });
  frxRelatorio.AddFunction("FORMATAFONE", [](Args a) { return Variant(FormataTelefone(Arg(a, 0).AsString())); });
  frxRelatorio.AddFunction("NOMEMES", [](Args a) {
    const bool abreviado = !Arg(a, 1).IsNull() && Arg(a, 1).AsInteger() != 0;
    return Variant(NomeMes(MonthOf(Arg(a, 0).AsDateTime()), abreviado));
  });
  frxRelatorio.AddFunction("CALCJUROS", [this](Args a) {
    const Currency valor = Arg(a, 0).IsNull() ? Currency() : Arg(a, 0).AsCurrency().RoundTo(2, TRoundingMode::HalfUp);
    const Currency dias = Arg(a, 1).IsNull() ? Currency() : Arg(a, 1).AsCurrency().RoundTo(2, TRoundingMode::HalfUp);
    return Variant(CalculaJuros(m_dm.FDConnection1, &m_dm.FDTransaction1, m_dm.Empresa, dias, valor));
  });
  frxRelatorio.AddFunction("DATAEXTENSO", [](Args a) { return Variant(DataPorExtenso(Arg(a, 0).AsDateTime())); });
  frxRelatorio.AddFunction("STRDATETOSQLDATE", [](Args a) { return Variant(Troca(Arg(a, 0).AsString(), '/', '.')); });
  frxRelatorio.AddFunction("FORMATVALORPIX", [](Args a) { return Variant(Troca(Arg(a, 0).AsString(), ',', '.')); });
  frxRelatorio.AddFunction("QUOTEDSTRING", [](Args a) { return Variant(QuotedStr(Arg(a, 0).AsString())); });
  const int empresa = janela ? janela->EmpresaLogada : m_dm.Empresa;
  const int localEstoque = janela ? janela->LocalEstoque : 0;
  frxRelatorio.AddFunction("BUSCAESTOQUE", [this, empresa, localEstoque](Args a) {
    return Variant(RetornaEstoqueTotal(m_dm, Arg(a, 0).AsInteger(), empresa, localEstoque));
  });
}

void TRelatorio::VariavelRel(const std::string& nome, Variant valor) { frxRelatorio.SetVariable(nome, std::move(valor)); }

void TRelatorio::LimpaPrinterOption()
{
  m_dm.PerguntaRel.Impressora.clear();
  Copias = 1;
  DialogoImpressao = true;
}

void TRelatorio::ImprimeNaoFiscal(const std::string& texto)
{
  LimpaVarRel();
  VariavelRel("VAR_TEXTO", Variant(texto));
  m_dm.prmRelatorio = "postef";
  m_dm.PerguntaRel.Ativo = true;
  ShowReport();
}

void TRelatorio::ShowReport()
{
  LiberaTecladoMouse();
  report::TTemplateLocation local;
  try {
    local = report::FindReportTemplate(m_dm.prmRelatorio, ShowArquivos(), IncludeTrailingPathDelimiter(ExecutableDir()));
  } catch (const report::EReportNotFound& e) {
    m_dm.Mensagem().MostraMensagem(eMSG::ERR_OTHER, "Arquivo de relatório não encontrado!", "ERRO NO RELATÓRIO",
                                   e.Path());
    return;
  }
  // A template of the standard set always comes with the print dialog (and so the preview).
  if (!local.Custom && local.Path != m_dm.prmRelatorio) DialogoImpressao = true;

  if (!m_dm.param_morvanex.empty()) frxRelatorio.SetVariable(m_dm.param_morvanex, Variant(m_dm.param_valor));
  frxRelatorio.LoadFromFile(local.Path);

  if (m_dm.AtivaRelatorio == "S") {
    m_dm.Mensagem().MostraMensagem(eMSG::INF_OTHER, "Design de relatório ativo, mais detalhes abaixo",
                                   "RELATÓRIOS MORVANEX", "O modelo abre no editor do sistema: " + local.Path);
    AbreArquivo(local.Path, m_dm.Mensagem(), Abre);
    m_dm.prmRelatorio.clear();
    return;
  }

  report::TPrintOptions op;
  op.Copies = Copias;
  if (m_dm.PerguntaRel.Ativo) {
    op.ShowDialog = !m_dm.PerguntaRel.AtivoDireto;
    op.Printer = m_dm.PerguntaRel.Impressora;
  } else {
    op.Preview = DialogoImpressao;
  }
  const report::TPreparedReport& preparado = frxRelatorio.Prepare();
  (Saida ? Saida : SaidaPadrao)(preparado, op);
  m_dm.prmRelatorio.clear();
}
