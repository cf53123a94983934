#pragma once
// The record of one database profile, as the connection and synchronisation code use it.

#include "platform/rtl/DateTime.h"

#include <string>

struct TDataBase {
  std::string CNPJ;
  std::string Server;      // host of the base (the profile's IP, or SERVIDOR_IP for a server base)
  std::string Protocolo;   // always "TCPIP"
  std::string Database;    // file path of the base on its host
  std::string User_Name;
  std::string Password;    // plain, as revealed from the settings file
  std::string CharacterSet;
  std::string DriverID;
  int IDEmpresa = 0;
  TDateTime DATAHORAUPDATE;
  int IDCAIXAMOVIMENTO = 0;
  int ULTIMOIDPESSOA = 0;
  int ULTIMOIDPRODUTOS = 0;
  int ULTIMOIDNF = 0;
  std::string NUMBANCO;
};
