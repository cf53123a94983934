#pragma once
// The steps of an invoice item's tax calculation that do not hang on the tax rule: the item's
// shares of the header's discount, freight, value outside the total, other charges and surcharge;
// the product's taxable unit; the seller's commission and the service tax; the product's long
// description; and the customer's order reference carried on the items. Each works on the current
// row of the item dataset, which the caller keeps in edit or insert state.

#include "invoices/uNFTipos.h"

#include "platform/rtl/Currency.h"

#include <optional>
#include <string>

namespace db {
class ClientDataSet;
} // namespace db

// What the product register says of an item's product for these steps (a null column: empty text,
// no value).
struct TProdutoItemNF {
  std::string UNSAIDA, UNTRIBUTADA, TIPOFATORTRIBUTADO, TIPOPRODUTO, DESCRICAOALONGADA, CEST, CODIGONCM;
  std::optional<Currency> FATORUNTRIBUTADA;
  std::optional<Currency> COMISSAO;  // percent
};

// The item's shares of the header's charges (cdsNF: VALORDESCONTOS_NF, VALORFRETE, VALORFORA,
// VALOROUTROS, VALORACRESCIMO), each the header amount x the item's VALORTOTAL / v.TOTALNF at 2
// places (none below 0; 0 over a total of 0), written to DESCONTO_RATEIO, FRETE, VALORFORA, OUTROS
// and SEGURO and taken off the remaining counters of `v`. The last item (`ultimo`) also takes what
// the counter has left, so that the shares add up to the header amount. `doXML` (a supplier's
// invoice read from its XML) shares only the value outside the total: the other columns keep what
// the import wrote.
void RateiaEncargosItem(db::ClientDataSet& item, db::ClientDataSet& nf, nf::TVariavel& v, bool ultimo, bool doXML);

// The taxable unit: a taxable quantity already set keeps it and its unit, with the unit value
// VALORTOTAL / QUANTIDADETRIBUTAVEL; a product taxed in another unit with a factor F gives that unit,
// the quantity QUANTIDADE / F ("/") or QUANTIDADE x F (otherwise) and the unit value VALORUNITARIO
// x F ("/") or VALORUNITARIO / F (otherwise), so that both keep the item's value; else the commercial
// unit, quantity and unit value. Values at 4 places.
void UnidadeTributavelItem(db::ClientDataSet& item, const TProdutoItemNF& produto);

// The seller's commission on the net line (vbp - desc) at the product's percentage, 4 places, never
// below 0; 0 when the product has none.
Currency ComissaoItem(Currency vbp, Currency desc, const TProdutoItemNF& produto);

// A service product (type "09") takes the company's Simples rate as its ISS rate, on the base
// vbp - desc (ALIQUOTAISS, BASEISS, VALORISS at 4 places). Other products are left alone.
void ISSItem(db::ClientDataSet& item, const TProdutoItemNF& produto, Currency aliquotaSimples, Currency vbp,
             Currency desc);

// The product's long description after the item's note (OBSITEM, a blank, the description) when
// the company asks for it (NFE_CONCDESCRIPROD 1) and the document does not refuse it.
void DescricaoAlongadaItem(db::ClientDataSet& item, const TProdutoItemNF& produto, bool concatena,
                           bool naoDescricao);

// The customer's order number and item, typed once in the item grid, carried onto an item that has
// none yet: IDTANQUE 1, MD5 the number, IDBICO the item as a whole number (0 when it is none).
void ReferenciaPedidoItem(db::ClientDataSet& item, const nf::TVariavel& v);

// Whether an ICMS code (CST or CSOSN, a whole number) means goods under tax substitution: 10, 30,
// 60, 70 and 500. Throws EConvertError naming the code when it is not a whole number.
bool CSTSubstituicao(const std::string& cst);
