#pragma once
// What the item-tax tests share: the invoice fixture with a tax rule for the company's state (PR)
// and another state (SP), an NCM with approximate taxes and a product on it, a contributor customer
// and a non-contributor in SP, and a way to tax one item row without the products line.

#include "invoices/tests/uNFTestSupport.h"

#include "core/persistence/uDataSets.h"

#include "platform/db/ClientDataSet.h"
#include "platform/rtl/SysUtils.h"

#include <memory>
#include <string>
#include <vector>

namespace nf_test {

class TNFTributosBase : public TNFBase {
protected:
  TNFTributosBase()
  {
    const std::string curitiba = "(SELECT MIN(CODIGO) FROM CIDADE WHERE CIDADE = 'CURITIBA')";
    const std::string santos = "(SELECT MIN(CODIGO) FROM CIDADE WHERE CIDADE = 'SANTOS')";
    Run("INSERT INTO PESSOAS (CODIGO, NOME, ATIVO, CLIENTE, FORNECEDOR, CIDADE) VALUES (0, 'CLIENTE DIVERSOS', 1, 1, 1, " +
        curitiba + ")");
    Run("INSERT INTO PESSOAS (CODIGO, NOME, ATIVO, CLIENTE, CONTRIBUINTEICMS, CIDADE) VALUES (50, 'LOJA SANTISTA', 1, 1, "
        "1, " + santos + ")");
    Run("INSERT INTO PESSOAS (CODIGO, NOME, ATIVO, CLIENTE, CONTRIBUINTEICMS, CIDADE) VALUES (51, 'JOAO SANTISTA', 1, "
        "1, 0, " + santos + ")");
    Run("INSERT INTO TRIBUTACAO (CODIGO, DESCRICAO, CST, ORIGEM) VALUES (1, 'TRIBUTADA', '00', '0')");
    // The rule's line for PR at 18 % and for SP at 12 %; a case changes them with Regra().
    for (const char* uf : {"PR", "SP"})
      Run(std::string("INSERT INTO TRIBUTACAO_ITENS (CODIGO, IDTRIBUTACAO, ESTADO, CST_ICMSSAIDA, ORIGEM, "
                      "ALIQUOTA_ICMSSAIDA, FORMULA_BASEICMS, FORMULA_VALORICMS, CST_PISSAIDA, ALIQUOTA_PISSAIDA, "
                      "CST_COFINSSAIDA, ALIQUOTA_COFINSSAIDA, CST_IPISAIDA, CST_PISENTRADA, ALIQUOTA_PISENTRADA, "
                      "CST_COFINSENTRADA, ALIQUOTA_COFINSENTRADA, CST_IPIENTRADA) VALUES (") +
          (std::string(uf) == "PR" ? "1" : "2") + ", 1, '" + uf + "', '00', '0', " +
          (std::string(uf) == "PR" ? "18" : "12") +
          ", 'VLP', 'BCICMS*ALICMS/100', '01', 1.65, '01', 7.6, '99', '50', 1.65, '50', 7.6, '49')");
    Run("INSERT INTO NCM (CODIGO, DESCRICAO, NCM, TRIBUTACAO, TRIBUTOESTIMADONAC, TRIBUTOESTIMADOIMP, "
        "TRIBUTOESTIMADOEST, TRIBUTOESTIMADOMUN, VERSAOTABELA) VALUES (1, 'FERRAMENTAS', '82055900', 1, 4.2, 7.5, 18, "
        "0, '24.1.A')");
    Run("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, PRECO, ATIVO, UNSAIDA, UNTRIBUTADA, NCM, TIPOPRODUTO) VALUES (300, "
        "'ALICATE', 100, 1, 'UN', 'UN', 1, '00')");
  }

  // Sets `atribuicoes` on the rule's lines (of state `uf`, or both).
  void Regra(const std::string& atribuicoes, const std::string& uf = {}) const
  {
    if (!atribuicoes.empty())
      Run("UPDATE TRIBUTACAO_ITENS SET " + atribuicoes + (uf.empty() ? "" : " WHERE ESTADO = '" + uf + "'"));
  }

  // The rules opened for `tipo`, with the party of code `pessoa`.
  std::unique_ptr<TfrmNFLogic> AbreNF(TTipoDocumento tipo, const std::string& pessoa = "0")
  {
    auto l = std::make_unique<TfrmNFLogic>(Contexto());
    l->TipoDocumento = tipo;
    l->FormShow();
    l->Tela.PessoaCodigo = pessoa;
    DS().cdsNF.FieldByName("NOMEPESSOA").AsString(pessoa == "0" ? "CLIENTE DIVERSOS" : "CLIENTE " + pessoa);
    return l;
  }

  // Appends item `produto`: `quantidade` x `unitario` with `desconto`, described as `descricao`.
  static void Item(TdmDataSets& d, int produto, const char* quantidade, const char* unitario,
                   const char* desconto = "0", const char* descricao = "ALICATE")
  {
    db::ClientDataSet& it = d.cdsProdutosNF;
    it.Append();
    it.FieldByName("CODIGO").AsInteger(-it.RecordCount() - 1);
    it.FieldByName("CODIGOPRODUTO").AsInteger(produto);
    it.FieldByName("DESCRICAO").AsString(descricao);
    it.FieldByName("UNIDADE").AsString("UN");
    const Currency q = StrToCurr(quantidade), u = StrToCurr(unitario);
    it.FieldByName("QUANTIDADE").AsCurrency(q);
    it.FieldByName("VALORUNITARIO").AsCurrency(u);
    it.FieldByName("VALORTOTAL").AsCurrency(Currency::Multiply(q, u, TRoundingMode::HalfEven));
    it.FieldByName("DESCONTOS").AsCurrency(StrToCurr(desconto));
    it.FieldByName("TRIBUTACAODIGITADA").AsInteger(0);
  }

  // The columns `campos` of the current item, joined by "|" (numbers in their general form).
  std::string Campos(const std::vector<const char*>& campos) const
  {
    db::ClientDataSet& it = DS().cdsProdutosNF;
    std::string r;
    for (const char* c : campos) {
      const db::TClientField& f = it.FieldByName(c);
      const bool numero = f.DataType() == db::TFieldType::ftBCD;
      r += (r.empty() ? "" : "|") + (f.IsNull() ? std::string("null") : numero ? CurrToStr(f.AsCurrency()) : f.AsString());
    }
    return r;
  }
};

} // namespace nf_test
