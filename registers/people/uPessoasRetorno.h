#pragma once
// The people register as a picker: the modes in which other screens open it (TRetornoPessoa), the
// person types they preset (TTipoBuscaPessoa), and what the chosen person gives each mode's receiving
// screen, written in the search form's language of writes (a column into a control, into a field, a
// focus, a method of the receiver).

#include "registers/search/uBuscasLogic.h"

#include "platform/db/ClientDataSet.h"
#include "platform/rtl/Variant.h"

#include <map>
#include <string>
#include <vector>

// The picker modes, in their stored order (0 to 54). trcPessoaFiador, trcTransportador and
// trcTributacao are opened by no screen; they keep their places so the others keep their numbers.
enum class TRetornoPessoa {
  trcNenhum, trcPessoaFiador, trcUsuarios, trcRelCTETom, trcRelCTEDest, trcRelCTERem, trcReciboAvulso,
  trcTransportador, trcDAV, trcConsultaDAV, trcCliForn, trcContratanteMDFe, trcReservaProdutosPessoa, trcCadCheque,
  trcBaixaDuplicata, trcCadDuplicata, trcComanda, trcCTETomador, trcCTERecebedor, trcCTEExpedidor,
  trcCTEDestinatario, trcCTERemetente, trcEquipamentos, trcRelFluxoFinanceiro, trcEmail, trcComissaoRepresentante,
  trcConsultaDOC, trcRelComandas, trcRelVendaEntregadores, trcMecanicoRelDAV, trcEntregadorRelDAV, trcRelVendasDAV,
  trcRelVendasSemDAV, trcRelPDV_Acres_Vendedor, trcRelPDVVendedor, trcRelComissao, trcRelVendas, trcPDVNovo,
  trcPAFPDV, trcRelGerencial, trcLancaGerencial, trcLanGerePesquisa, trcNFBaseada, trcMDFe, trcEmpresa,
  trcTributacao, trcPix, trcRelAgrupadores, trcCadPetShop, trcDelivery, trcFechaFidelidade, trcAgenda, trcReceitas,
  trcNFRetirada, trcNFEntrega
};

// The person type a picker presets in the list's filter.
enum class TTipoBuscaPessoa {
  tbpNenhum, tbpCliente, tbpFornecedor, tbpFuncionario, tbpTransportador, tbpVendedor, tbpRepresentante, tbpOperadora
};

// The filter choice ("Tipos de Pessoas") a person type presets: 0 "Todos" for tbpNenhum.
int FiltroDoTipoPessoa(TTipoBuscaPessoa tipo);

// What the chosen person gives the screen that opened the picker.
struct TSelecaoPessoa {
  TRetornoPessoa Retorno = TRetornoPessoa::trcNenhum;
  std::string Formulario;                // the receiving screen ("frmUsuarios"); "" for a mode with no receiver
  std::map<std::string, Variant> Linha;  // the person's columns by name
  std::vector<TEscrita> Escritas;        // the mode's writes, in order
  // The picker ends with the modal result OK and leaves the closing to its caller (trcCliForn).
  bool ResultadoOk = false;
};

// The receiver and writes of mode `retorno` for the person on the current row of `pessoa` (the
// person's row of PESSOAS with its city's CIDADE_1 name); `tipo` is the person type the caller preset.
// Throws Exception for trcNenhum and the three modes no screen opens.
TSelecaoPessoa SelecaoPessoa(TRetornoPessoa retorno, TTipoBuscaPessoa tipo, const db::ClientDataSet& pessoa);
