#pragma once
// What the event tests share: valid access keys, an event with its frame filled, and the texts of
// the written batch.

#include "fiscal/nfe/events/DEDiVAzEnvEvento.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "platform/rtl/DateTime.h"

#include <string>

namespace evento_teste {

// A key of state 35, December 2026, with a valid check digit.
inline std::string Chave(int modelo = 55, int serie = 1, const std::string& emitente = "12345678000195")
{
    return GerarChaveAcesso(35, emitente, serie, EncodeDate(2026, 12, 15), 123, 1, 10000123, modelo);
}

// A new event of `tipo` on `chave`: homologation, the company as author, 15/12/2026 10:30:00,
// sequence 1, cOrgao left to the key.
inline TInfEventoCollectionItem& NovoEvento(TEventoNFe& lote, TREVuTipoEvento tipo, const std::string& chave = Chave())
{
    TInfEventoCollectionItem& item = lote.Evento.New();
    TInfEvento& ev = item.InfEvento;
    ev.tpAmb = TREVuTipoAmbiente::taHomologacao;
    ev.CNPJ = "12345678000195";
    ev.chNFe = chave;
    ev.dhEvento = EncodeDateTime(2026, 12, 15, 10, 30, 0, 0);
    ev.tpEvento = tipo;
    ev.nSeqEvento = 1;
    return item;
}

// A batch of version 1.00, number 15.
inline void PrepararLote(TEventoNFe& lote)
{
    lote.Versao = "1.00";
    lote.idLote = 15;
}

// The alert lines, one per line.
inline std::string Alertas(const TEventoNFe& lote)
{
    std::string s;
    for (int i = 0; i < lote.ListaDeAlertas.Count(); ++i) s += lote.ListaDeAlertas[i] + "\n";
    return s;
}

// The detEvento of event `n` as written ("<none>" when it has none).
inline std::string DetEvento(const TEventoNFe& lote, int n = 0)
{
    const auto eventos = lote.Document().Root().Children("evento");
    if (n >= static_cast<int>(eventos.size())) return "<none>";
    const xml::TXmlNode det = eventos[n].FindPath("infEvento/detEvento");
    return det ? det.OuterXml() : "<none>";
}

// The text of `caminho` under infEvento of event `n` ("<none>" when missing).
inline std::string Campo(const TEventoNFe& lote, const std::string& caminho, int n = 0)
{
    const auto eventos = lote.Document().Root().Children("evento");
    if (n >= static_cast<int>(eventos.size())) return "<none>";
    const xml::TXmlNode no = eventos[n].FindPath("infEvento/" + caminho);
    return no ? no.Text() : "<none>";
}

}  // namespace evento_teste
