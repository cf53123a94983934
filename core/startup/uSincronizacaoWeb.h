#pragma once
// What the screens share of the web synchronisation: the download of the branch's products from the
// web service, the reachability test of an address, the manual start of one group's synchronisation
// and the reset of its marks, and the helpers that turn JSON value texts into field texts and times.

#include "core/screens/uMensagemLogic.h"

#include "platform/db/ClientDataSet.h"
#include "platform/net/Http.h"
#include "platform/rtl/DateTime.h"

#include <string>

class TdmConnection;

// The JSON text of a value without its double quotes; with `decimal`, every "." becomes ",".
std::string TrataTextoJSON(std::string texto, bool decimal);
// The time of a JSON timestamp "yyyy-mm-dd hh:nn:ss" (quotes removed first; the separators are not
// looked at). Throws EConvertError when a part is not a number.
TDateTime ConverteDataHoraJSON(std::string texto);

// True when `url` answers with status 200 or 302 (redirects are not followed, no cached copy is
// used). Mode 1 asks the web service's sign-in page `paginaLogin` (a setting; empty answers false);
// any other mode `url`, with "http://" put in front when its lower-case form lacks it. Never throws.
bool VerificaConexaoURL(const std::string& url, int modo, const std::string& paginaLogin = {},
                        const net::THttpOptions& opcoes = {});

// The all-records synchronisation worker of the web service, created and not yet started.
class ISincronizacaoWebThread {
public:
  virtual ~ISincronizacaoWebThread() = default;
  bool getDelivery = false, sincPessoas = false, sincProdutos = false, sincDuplicatas = false,
       sincMovimentos = false, sincDocumentos = false, sincOperacoes = false, sincCaixaMovimento = false,
       sincPlanoVenda = false;
  // Starts the worker with the flags set.
  virtual void Start() = 0;
};

// Resets the synchronisation marks of `grupo` ("DOCUMENTOS" is NF, "MOVIMENTOS" MOVIMENTO, the other
// groups their own table) on a connection of its own to the base of `dm`. A text that is not one of
// the groups, or a table the base lacks, changes nothing. True when the statement ran; never throws.
bool ZeraSincronizado(TdmConnection& dm, const std::string& grupo);
// Asks "Digite a Opção :" for `grupo` (0 all, 1 the pending ones); 0 resets the marks first; 0 and 1
// then set the worker's flag of the group alone and start it. Any other answer, or closing the
// dialog, does nothing. Never throws for the reset.
void IniciaSincronizacaoWeb(TdmConnection& dm, TMensagem& msg, ISincronizacaoWebThread& thread, const std::string& grupo);

// Appends to `destino` the products of the company's branch from the web service: the settings
// (CONFIG_WEB.URL_BASE, the first FILIAIS row's LOGIN and SENHA, read through the secret store) on
// a connection of its own; nothing is asked without a LOGIN. The unpaged list gives total_page and
// total_products; with products, pages 1 to total_page are asked and each product's members become
// the fields of the same name (JSON null a null field, decimals with a decimal comma,
// data_atualizacao a time). A reply that cannot be read shows MSG_ERR with its message; the rows
// added before stay. A database error reading the settings is thrown (db::EDatabaseError).
void BaixaProdutosFiliais(TdmConnection& dm, db::ClientDataSet& destino, IMensagem& msg,
                          const net::THttpOptions& opcoes = {});
