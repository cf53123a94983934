#pragma once
// The kinds of payment manager, and the enumerations of the TEF component's events.

#include <string>
#include <string_view>

// The payment manager a card transaction goes through.
enum class TREVuTEFDTipo {
    gpNenhum,
    gpTefDial,
    gpTefDisc,
    gpHiperTef,
    gpCliSiTef,
    gpTefGpu,
    gpVeSPague,
    gpBanese,
    gpTefAuttar,
    gpGoodCard,
    gpFoxWin,
    gpCliDTEF,
    gpPetrocard,
    gpCrediShop,
    gpTicketCar,
    gpConvCard,
    gpCappta,
    gpPayGo,
    gpPayGoWeb,
    gpCliSiTefModular,
    gpTefDirecao,
    gpTefDialScopeGetcard,
    gpTefElgin
};

// How the program reaches a manager.
enum class TREVuTEFDComunicacao {
    // The exchange files of REVuTEFDArquivo.h.
    tcArquivo,
    // The vendor's own client library or protocol, which this installation does not have.
    tcBibliotecaFornecedor
};

// What the program knows of a manager kind.
struct TREVuTEFDTipoInfo {
    TREVuTEFDTipo Tipo;
    std::string_view Nome;       // "gpPayGo"
    std::string_view Descricao;  // "PayGo", for messages
    TREVuTEFDComunicacao Comunicacao;
    // The manager's folder under C:\ where its request and answer folders live by default ("PAYGO").
    std::string_view Pasta;
};

// The row of `tipo` (every kind has one).
const TREVuTEFDTipoInfo& TEFDTipoInfo(TREVuTEFDTipo tipo);

// A step the fiscal printer is asked to do.
enum class TREVuTEFDOperacaoECF {
    opeAbreGerencial,
    opeFechaGerencial,
    opePulaLinhas,
    opeSubTotalizaCupom,
    opeFechaCupom,
    opeFechaVinculado,
    opeCancelaCupom,
    opeImprimePagamentos
};

// What the component asks of the fiscal printer.
enum class TREVuTEFDInfoECF { ineSubTotal, ineEstadoECF, ineTotalAPagar };

// How a message of the manager is to be shown: a notice the operator acknowledges, or the pause
// in which the operator tears off the copy just printed.
enum class TREVuTEFDOperacaoMensagem { opmOK, opmDestaqueVia };

// The report a card receipt is printed in: a management report or a receipt linked to the sale.
enum class TREVuTEFDTipoRelatorio { trGerencial, trVinculado };
