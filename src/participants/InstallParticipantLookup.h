#pragma once

// Makes the participant database the match sheet's lookup (TheParticipantLookup()).
void InstallParticipantLookup();
