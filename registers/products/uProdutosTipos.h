#pragma once
// The product register's own enumerations: who opened it (the register itself or the screen it
// picks a product for) and the restriction of its list. The generic search form has enumerations of
// the same names; these live in namespace produtos.

namespace produtos {

// The caller a pick goes back to; trpNenhum is the register itself.
enum class TTipoRetorno {
  trpNenhum,
  trpNFProdutoSaida,
  trpImportaXML,
  trpCliForn,
  trpTransportador,
  trpNFBaseada,
  trpSimilar,
  trpGrade,
  trpLanGerePesquisa,
  trpLanGereLanca,
  trpCadOperacao,
  trpPacote,
  trpEtiqueta,
  trpAjustePreco,
  trpDAV,
  trpAjuste,
  trpComanda,
  trpIndustriMaterial,
  trpMaterial,
  trpConsumo,
  trpAbreComanda,
  trpPAFPDV,
  trTransfEstoque,
  trpPDV,
  trpAnimais,
  trpReceitas,
  trpNFProdutoEntrada,
  trpListaPreco
};

// The restriction of the list a caller asks for.
enum class TTipoBusca { tbproNenhum, tbproProduto, tbproServicos, tbproExames, tbproVacinas };

} // namespace produtos
