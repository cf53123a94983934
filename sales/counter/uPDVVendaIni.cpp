// The sale-in-progress file VendaPDV.ini beside the executable: written as the sale grows, so that a
// sale cut short by a crash is taken up again at the next opening.

#include "sales/counter/uPDVLogic.h"

#include "core/uConsultasVenda.h"
#include "core/uRotinasGerais.h"

#include "platform/db/Query.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

#include <filesystem>

namespace {

constexpr const char* kSecao = "VendaPDV";
constexpr const char* kPrefixoItem = "ITEM==";

std::string NomeExecutavel() {
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec).filename().string();
}

}  // namespace

void TfrmPDVLogic::GravaClienteVendaPDV() {
  TIniFile ini(ArquivoVendaPDV());
  ini.WriteInteger(kSecao, "IDPESSOA", InteiroCampo(cdsNF, "IDPESSOAS"));
  ini.WriteString(kSecao, "NOME", TextoCampoNF("NOMEPESSOA"));
  ini.WriteString(kSecao, "CPFCNPJ", TextoCampoNF("CNPJDIGITADO"));
}

void TfrmPDVLogic::GravaModeloVendaPDV() {
  TIniFile ini(ArquivoVendaPDV());
  ini.WriteString(kSecao, "MODELO", TextoCampoNF("MODELO"));
}

void TfrmPDVLogic::GravaItemVendaPDV() {
  GravaClienteVendaPDV();
  TIniFile ini(ArquivoVendaPDV());
  ini.WriteString(kSecao, "MODELO", m_tela.Modelo);
  // The row being added is not among the dataset's rows yet.
  ini.WriteInteger(kSecao, "RECORDCOUNT", cdsProdutosNF.RecordCount() + 1);
  const std::string secao = kPrefixoItem + std::to_string(InteiroCampo(cdsProdutosNF, "IDORDEM"));
  ini.WriteInteger(secao, "IDPRODUTO", InteiroCampo(cdsProdutosNF, "CODIGOPRODUTO"));
  ini.WriteString(secao, "QUANTIDADE", CurrToStr(ValorCampo(cdsProdutosNF, "QUANTIDADE")));
  ini.WriteString(secao, "VALORUNITARIO", CurrToStr(ValorCampo(cdsProdutosNF, "VALORUNITARIO")));
  ini.WriteString(secao, "VALORTOTAL", CurrToStr(ValorCampo(cdsProdutosNF, "VALORTOTAL")));
  ini.WriteString(secao, "DESCONTO", CurrToStr(ValorCampo(cdsProdutosNF, "DESCONTOS")));
}

void TfrmPDVLogic::CarregaVendaPDV() {
  const std::string arquivo = ArquivoVendaPDV();
  const std::string velho = IncludeTrailingPathDelimiter(ExecutableDir()) + "VendaPDV_OLD.ini";
  std::error_code ec;
  const int copias = m_ctx.ContaProcessos ? m_ctx.ContaProcessos() : ContaProcessosPorNome(NomeExecutavel());
  if (copias != 1 || !m_terminal.AbrePdvComItens || !std::filesystem::exists(arquivo, ec)) return;
  try {
    // A file that names a document already in the base was left after that sale was recorded: the
    // sale is not taken up again.
    const int idnf = TMemIniFile(arquivo).ReadInteger(kSecao, "IDNF", 0);
    if (idnf > 0) {
      db::Query q(Conexao().FDConnection(), &Conexao().FDTransaction());
      q.SQL("SELECT 1 FROM NF WHERE CODIGO = :C");
      q.ParamByName("C").AsInteger(idnf);
      q.Open();
      if (!q.Eof()) {
        std::filesystem::remove(arquivo, ec);
        return;
      }
    }
  } catch (const std::exception& e) {
    Mostra(eMSG::MSG_ERR, "Não foi possível retomar a venda interrompida.", e.what());
    return;
  }
  try {
    const TMemIniFile origem(arquivo);
    TMemIniFile destino(velho);
    CopiaIni(origem, destino);
    destino.UpdateFile();
    std::filesystem::remove(arquivo, ec);
  } catch (const std::exception& e) {
    Mostra(eMSG::MSG_ERR, "Não foi possível retomar a venda interrompida.", e.what());
    return;
  }
  if (!std::filesystem::exists(velho, ec)) return;
  IniExists = true;
  m_tela.edResumo = "Atenção. Carregando itens do arquivo ini. Aguarde...";
  try {
    const TMemIniFile ini(velho);
    const int total = ini.ReadInteger(kSecao, "RECORDCOUNT", -1);
    const int pessoa = ini.ReadInteger(kSecao, "IDPESSOA", -1);
    cdsNF.FieldByName("IDPESSOAS").AsInteger(pessoa);
    cdsNF.FieldByName("NOMEPESSOA").AsString(ini.ReadString(kSecao, "NOME", ""));
    if (pessoa > 0) {
      m_tela.lbCliente = "Cliente: " + ini.ReadString(kSecao, "NOME", "");
      m_tela.lbCpf = "CPF/CNPJ: " + ini.ReadString(kSecao, "CPFCNPJ", "");
    }
    const std::string modelo = ini.ReadString(kSecao, "MODELO", "");
    if (!modelo.empty()) m_tela.Modelo = modelo;
    BuscaModelo(pessoa);

    // RECORDCOUNT counts cancelled rows too: the visit also ends past the file's last item section.
    TStringList secoes;
    ini.ReadSections(secoes);
    int ultima = 0;
    for (int i = 0; i < secoes.Count(); ++i) {
      const std::string& s = secoes[i];
      if (s.rfind(kPrefixoItem, 0) == 0) ultima = std::max(ultima, StrToIntDef(s.substr(6), 0));
    }
    int achados = 0;
    for (int n = 1; n <= ultima && achados < total; ++n) {
      const std::string secao = kPrefixoItem + std::to_string(n);
      const int produto = ini.ReadInteger(secao, "IDPRODUTO", 0);
      if (produto == 0) continue;
      ++achados;
      // The item is searched and priced again by its product's rules: the file is plain text that
      // anyone can edit, so its price stands only where a supervisor would let a typed one stand.
      m_tela.edCodProduto = std::to_string(produto);
      m_tela.edQuantidadeProduto = ini.ReadString(secao, "QUANTIDADE", "0");
      const Currency unitario = StrToCurrDef(ini.ReadString(secao, "VALORUNITARIO", "0"), Currency());
      Variavel.DESCONTO = StrToCurrDef(ini.ReadString(secao, "DESCONTO", "0"), Currency());
      if (!PesquisaProduto(true)) continue;
      const Currency preco = LeCaixa(m_tela.edUnitarioProduto);
      if (unitario > Currency() && unitario != preco &&
          Permissao(21, "Para modificar valores no PDV é necessário ter permissão.")) {
        m_tela.edUnitarioProduto = FormatCurr("#,####0.0000", unitario);
        m_tela.edTotalProduto = FormatCurr("#,##0.00", TotalEntrada(LeCaixa(m_tela.edQuantidadeProduto), unitario));
      }
      SelecionaProduto(false);
      m_tela.edResumo = "Atenção. Carregando itens do arquivo ini. Aguarde...";
    }
  } catch (const std::exception& e) {
    Mostra(eMSG::MSG_ERR, "Não foi possível retomar a venda interrompida.", e.what());
  }
  std::filesystem::remove(velho, ec);
  IniExists = false;
  m_tela.edResumo = "CAIXA LIBERADO";
}
